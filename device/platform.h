#pragma once
// The only place where the device link meets the operating system. Device
// files are named the Windows way ("F:\\CMD.CMD"); each implementation maps the
// drive letter to its own notion of a removable volume.
#include <cstdint>

namespace platform {

class Platform {
public:
    virtual ~Platform() = default;

    // Bit i set when drive letter 'A' + i is present.
    virtual uint32_t driveMask() = 0;
    virtual bool isRemovable(char letter) = 0;
    // Copies the volume label, NUL-terminated, into label[0..capacity-1].
    virtual bool volumeLabel(char letter, char *label, int capacity) = 0;

    // Reads n bytes from offset (a multiple of 1024) of a device file, past
    // every cache. Returns the bytes read, or -1 when the file cannot be
    // opened or the read fails.
    virtual int readUnbuffered(const char *path, uint32_t offset, uint8_t *dest, int n) = 0;
    // Creates or truncates a device file and writes n bytes in one write that
    // has reached the device when this returns. Bytes written, or -1.
    virtual int writeThrough(const char *path, const uint8_t *data, int n) = 0;

    // The user's own files, through the normal cache.
    virtual int readFile(const char *path, uint8_t *dest, int n, int64_t offset) = 0;
    virtual int writeFile(const char *path, const uint8_t *data, int n) = 0;
    // Size in bytes, or -1 when the file cannot be examined.
    virtual int64_t fileSize(const char *path) = 0;
};

// The platform every device call goes through: the system's own unless a
// test has installed another one.
Platform &current();
// Installs p (not owned) for every later call; nullptr restores the system's own.
void install(Platform *p);
// The implementation for the system the program was built for.
Platform &systemPlatform();

} // namespace platform
