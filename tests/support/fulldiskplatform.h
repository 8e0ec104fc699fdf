#pragma once
// A platform in front of another one whose user files live on a disk with
// little room: a file replaced with more bytes than the room fails with the
// system's error code (ENOSPC by default), as the system's atomic
// replacement does, leaving the old file as it was. Everything else passes on.
#include "device/platform.h"

#include <cerrno>
#include <string>
#include <vector>

namespace testsupport
{

class FullDiskPlatform : public platform::Platform
{
  public:
    // Installs itself in front of inner; the destructor puts inner back.
    FullDiskPlatform(platform::Platform &inner, int room, int errorCode = ENOSPC);
    ~FullDiskPlatform() override;
    FullDiskPlatform(const FullDiskPlatform &) = delete;
    FullDiskPlatform &operator=(const FullDiskPlatform &) = delete;

    // The paths asked to be replaced, in order.
    std::vector<std::string> replaced;

    void refreshDrives() override { inner_.refreshDrives(); }
    uint32_t driveMask() override { return inner_.driveMask(); }
    bool isRemovable(char letter) override { return inner_.isRemovable(letter); }
    bool volumeLabel(char letter, char *label, int capacity) override
    {
        return inner_.volumeLabel(letter, label, capacity);
    }
    bool driveRoot(char letter, char *root, int capacity) override
    {
        return inner_.driveRoot(letter, root, capacity);
    }
    int lockDrive(const char *root) override { return inner_.lockDrive(root); }
    void unlockDrive(int handle) override { inner_.unlockDrive(handle); }
    int readUnbuffered(const char *path, uint32_t offset, uint8_t *dest, int n) override
    {
        return inner_.readUnbuffered(path, offset, dest, n);
    }
    int writeThrough(const char *path, const uint8_t *data, int n) override
    {
        return inner_.writeThrough(path, data, n);
    }
    int readFile(const char *path, uint8_t *dest, int n, int64_t offset) override
    {
        return inner_.readFile(path, dest, n, offset);
    }
    int writeFile(const char *path, const uint8_t *data, int n) override
    {
        return inner_.writeFile(path, data, n);
    }
    int64_t fileSize(const char *path) override { return inner_.fileSize(path); }
    int replaceFile(const char *path, const uint8_t *data, int n, int *error) override;

  private:
    platform::Platform &inner_;
    const int room_;
    const int errorCode_;
};

} // namespace testsupport
