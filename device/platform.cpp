#include "platform.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<Platform *> installed{nullptr};
}

Platform &current()
{
    Platform *p = installed.load();
    return p ? *p : systemPlatform();
}

void install(Platform *p)
{
    installed.store(p);
}

} // namespace platform
