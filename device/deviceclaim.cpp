/*
 * Counts how many claims of this process share each locked drive. A DeviceClaim becomes its
 * thread's innermost on construction; claim_drive records roots in it, asks the platform for a
 * lock only when no claim holds the root yet, and the destructor gives each root back. heldLock
 * guards the shared map, while the chain of claims is thread-local and needs no lock.
 */
#include "deviceclaim.h"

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
}

DeviceClaim::~DeviceClaim()
{
    for (const std::string &root : held_)
        release(root);
    innermost = outer_;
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
    const int handle = system.lockDrive(root);
    if (handle <= 0) {
        // Stays set until the claim ends, even if a later attempt succeeds.
        claim->refused_ = claim->refused_ || handle == 0;
        return handle == 0 ? 0 : -1;
    }
    heldDrives[root] = {&system, handle, 1};
    claim->held_.push_back(root);
    return 1;
}
