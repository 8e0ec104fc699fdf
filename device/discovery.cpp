#include "discovery.h"

#include "channel.h"
#include "deviceclaim.h"
#include "platform.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

char current_drive_letter = 0;
char volume_label[256] = {};
unsigned char device_identity[256] = {};

namespace
{
// 0x8000 is 32 * 1024, which meets the multiple of 1024 that Platform::readUnbuffered asks of its
// offsets.
constexpr uint32_t kIdentityOffset = 0x8000;
constexpr int kIdentitySize = 16;
constexpr int kFirstScanned = 3; // D; A to C are never the device
constexpr int kLetters = 26;

enum class Probe { NotDevice, Device, Busy };

// The folder of rootLetter's device files; empty when it names no drive.
char rootLetter = 0;
std::string root;

// At most one of the two pins is set; with neither, every drive is examined.
char pinnedLetter = 0;
std::string pinnedFolder;

void resolveRoot(char letter)
{
    rootLetter = letter;
    root.clear();
    char buffer[kDriveRootCapacity];
    if (letter && platform::current().driveRoot(letter, buffer, sizeof buffer))
        root = buffer;
}

// Without its closing separator, unless that is all there is to it.
std::string withoutSeparator(std::string folder)
{
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

// The letter whose drive lies at folder in the last look at the drives; 0 for none.
char letterAt(const std::string &folder)
{
    platform::Platform &system = platform::current();
    const uint32_t mask = system.driveMask();
    char buffer[kDriveRootCapacity];
    for (int i = kFirstScanned; i < kLetters; ++i) {
        const char letter = char('A' + i);
        // Bit 3 stands for D. Both folders lose their closing separator, so a pin of
        // "/media/u/KESH" matches the root "/media/u/KESH/".
        if ((mask >> i & 1) && system.driveRoot(letter, buffer, sizeof buffer) &&
            withoutSeparator(buffer) == withoutSeparator(folder))
            return letter;
    }
    return 0;
}

bool readIdentity()
{
    const std::string path = root + "V-DRIVER.DMP";
    return !root.empty() &&
           read_unbuffered(path.c_str(), device_identity, kIdentitySize, kIdentityOffset) > 0;
}

Probe probeLetter(char letter)
{
    // Letter and root are set before any test, since the identity is read through them; a letter
    // that fails stays current until something replaces it.
    current_drive_letter = letter;
    resolveRoot(letter);
    platform::Platform &system = platform::current();
    if (!system.isRemovable(letter))
        return Probe::NotDevice;
    // A label that cannot be read shows as empty rather than as the previous drive's.
    std::memset(volume_label, 0, sizeof volume_label);
    system.volumeLabel(letter, volume_label, sizeof volume_label);
    // Ends the label even if the platform filled all 256 bytes.
    volume_label[sizeof volume_label - 1] = 0;
    if (!readIdentity())
        return Probe::NotDevice;
    // Locked only once it qualifies, so that probing a memory stick never
    // keeps another program from it.
    const int claimed = claim_drive(root.c_str());
    // A lock that cannot be made (-1) counts as no device, so a scan goes on to the next letter;
    // only a drive held elsewhere is Busy.
    if (claimed == 0)
        return Probe::Busy;
    return claimed > 0 ? Probe::Device : Probe::NotDevice;
}

Probe probePinned()
{
    // A pinned folder is looked up anew each time, because its letter can change as other volumes
    // come and go.
    const char letter = pinnedLetter ? pinnedLetter : letterAt(pinnedFolder);
    if (letter)
        return probeLetter(letter);
    current_drive_letter = 0;
    return Probe::NotDevice;
}

} // namespace

bool probe_drive(char letter)
{
    std::lock_guard<std::recursive_mutex> exchange(device_exchange_lock());
    platform::current().refreshDrives();
    return probeLetter(letter) == Probe::Device;
}

bool find_device(char letter)
{
    std::lock_guard<std::recursive_mutex> exchange(device_exchange_lock());
    platform::current().refreshDrives();
    if (pinnedLetter || !pinnedFolder.empty())
        return probePinned() == Probe::Device;
    if (letter)
        return probeLetter(letter) == Probe::Device;
    const uint32_t mask = platform::current().driveMask();
    for (int i = kFirstScanned; i < kLetters; ++i) {
        if (!(mask >> i & 1))
            continue;
        const Probe found = probeLetter(char('A' + i));
        // A busy device ends the scan as a failure, and current_drive_letter stays on it.
        if (found != Probe::NotDevice)
            return found == Probe::Device;
    }
    return false;
}

bool device_in_bootloader()
{
    static const char kBootloader[] = "BOOT_";
    // Leaves out the terminator, so whatever follows the five characters does not matter.
    return std::memcmp(device_identity, kBootloader, sizeof kBootloader - 1) == 0;
}

void pin_drive(const char *drive)
{
    std::lock_guard<std::recursive_mutex> exchange(device_exchange_lock());
    pinnedLetter = 0;
    pinnedFolder.clear();
    platform::current().keepLettered(nullptr);
    if (!drive || !*drive)
        return;
    const bool letterOnly =
        std::isalpha(static_cast<unsigned char>(drive[0])) &&
        (drive[1] == 0 || (drive[1] == ':' && (drive[2] == 0 || (drive[2] == '\\' && drive[3] == 0))));
    if (letterOnly)
        pinnedLetter = char(std::toupper(static_cast<unsigned char>(drive[0])));
    else
        pinnedFolder = drive;
    platform::current().keepLettered(pinnedFolder.c_str());
}

int current_drive_root(char *out, int capacity)
{
    std::lock_guard<std::recursive_mutex> exchange(device_exchange_lock());
    // probePinned can clear the letter alone and leave the old root behind. The mismatch shows
    // here, and resolving letter 0 empties the root.
    if (rootLetter != current_drive_letter)
        resolveRoot(current_drive_letter);
    if (!out || root.empty() || root.size() >= size_t(capacity))
        return 0;
    std::memcpy(out, root.c_str(), root.size() + 1);
    return int(root.size());
}

int current_drive_name(char *name, int capacity)
{
    char folder[kDriveRootCapacity];
    if (!name || current_drive_root(folder, sizeof folder) == 0)
        return 0;
    const std::string shown = withoutSeparator(folder);
    if (shown.size() >= size_t(capacity))
        return 0;
    std::memcpy(name, shown.c_str(), shown.size() + 1);
    return int(shown.size());
}

int find_drive_again()
{
    std::lock_guard<std::recursive_mutex> exchange(device_exchange_lock());
    // The folder identifies the drive, since letters can shift: where letters follow mount order,
    // the drive at F becomes E once the volume at D goes. The label and identity found earlier
    // stay as they were.
    const std::string lost = root;
    platform::current().refreshDrives();
    const char letter = lost.empty() ? 0 : letterAt(lost);
    current_drive_letter = letter;
    rootLetter = letter;
    root = letter ? lost : std::string();
    return letter ? 1 : 0;
}

int list_devices(DeviceDrive *drives, int capacity)
{
    if (!drives || capacity <= 0)
        return 0;
    std::lock_guard<std::recursive_mutex> exchange(device_exchange_lock());
    platform::current().refreshDrives();
    const uint32_t mask = platform::current().driveMask();
    int count = 0;
    for (int i = kFirstScanned; i < kLetters && count < capacity; ++i) {
        // A busy drive is left out, but unlike in find_device it does not end the loop.
        if (!(mask >> i & 1) || probeLetter(char('A' + i)) != Probe::Device)
            continue;
        DeviceDrive &drive = drives[count++];
        drive.letter = char('A' + i);
        if (current_drive_name(drive.name, sizeof drive.name) == 0)
            drive.name[0] = 0;
        // Copied at once, because the next probe overwrites both globals.
        std::memcpy(drive.label, volume_label, sizeof drive.label);
        std::memcpy(drive.identity, device_identity, kIdentitySize);
        drive.identity[kIdentitySize] = 0;
    }
    return count;
}
