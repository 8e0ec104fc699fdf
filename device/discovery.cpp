#include "discovery.h"

#include "channel.h"
#include "platform.h"

#include <cstdio>
#include <cstring>

char current_drive_letter = 0;
char volume_label[256] = {};
unsigned char device_identity[256] = {};

namespace
{
constexpr uint32_t kIdentityOffset = 0x8000;
constexpr int kIdentitySize = 16;
constexpr int kFirstScanned = 3; // D; A to C are never the device
constexpr int kLetters = 26;
} // namespace

bool probe_drive(char letter)
{
    std::lock_guard<std::recursive_mutex> exchange(device_exchange_lock());
    current_drive_letter = letter;
    platform::Platform &system = platform::current();
    if (!system.isRemovable(letter))
        return false;
    // A label that cannot be read shows as empty rather than as the previous drive's.
    std::memset(volume_label, 0, sizeof volume_label);
    system.volumeLabel(letter, volume_label, sizeof volume_label);
    volume_label[sizeof volume_label - 1] = 0;
    char path[32];
    std::snprintf(path, sizeof path, "%c:\\V-DRIVER.DMP", letter);
    return read_unbuffered(path, device_identity, kIdentitySize, kIdentityOffset) > 0;
}

bool find_device(char letter)
{
    if (letter)
        return probe_drive(letter);
    std::lock_guard<std::recursive_mutex> exchange(device_exchange_lock());
    const uint32_t mask = platform::current().driveMask();
    for (int i = kFirstScanned; i < kLetters; ++i) {
        if ((mask >> i & 1) && probe_drive(char('A' + i)))
            return true;
    }
    return false;
}

bool device_in_bootloader()
{
    static const char kBootloader[] = "BOOT_";
    return std::memcmp(device_identity, kBootloader, sizeof kBootloader - 1) == 0;
}
