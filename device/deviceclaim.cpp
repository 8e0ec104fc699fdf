#include "deviceclaim.h"

#include "boundedcall.h"
#include "platform.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace
{

struct ProgramLock {
    // Unlocking goes to the platform that granted the handle, even if another has been installed
    // since.
    platform::Platform *platform;
    int handle;
    int claims;
};

// The drives this program holds, by root, and how many claims share each.
std::mutex heldLock;
std::map<std::string, ProgramLock> heldDrives;

thread_local DeviceClaim *innermost = nullptr;

void release(const std::string &root)
{
    std::lock_guard<std::mutex> lock(heldLock);
    const auto it = heldDrives.find(root);
    if (it == heldDrives.end() || --it->second.claims > 0)
        return;
    it->second.platform->unlockDrive(it->second.handle);
    heldDrives.erase(it);
}

} // namespace

DeviceClaim::DeviceClaim() : outer_(innermost)
{
    innermost = this;
    if (!outer_)
        device_watch_abandon(true);
}

DeviceClaim::~DeviceClaim()
{
    for (const std::string &root : held_)
        release(root);
    innermost = outer_;
    if (!outer_)
        device_watch_abandon(false);
}

bool device_in_use_elsewhere()
{
    return innermost && innermost->refused_;
}

int claim_drive(const char *root)
{
    DeviceClaim *claim = innermost;
    if (!claim)
        return 1;
    if (!root || !*root)
        return -1;
    if (std::find(claim->held_.begin(), claim->held_.end(), root) != claim->held_.end())
        return 1;
    std::lock_guard<std::mutex> lock(heldLock);
    const auto it = heldDrives.find(root);
    if (it != heldDrives.end()) {
        ++it->second.claims;
        claim->held_.push_back(root);
        return 1;
    }
    platform::Platform &system = platform::current();
    // The lock opens the drive's command file, which blocks like any other
    // device file when the dumper has stopped answering.
    const std::string folder(root);
    platform::Platform *held = &system;
    const int handle = bounded_call([held, folder] { return held->lockDrive(folder.c_str()); }, -1);
    if (handle <= 0) {
        claim->refused_ = claim->refused_ || handle == 0;
        return handle == 0 ? 0 : -1;
    }
    heldDrives[root] = {&system, handle, 1};
    claim->held_.push_back(root);
    return 1;
}
