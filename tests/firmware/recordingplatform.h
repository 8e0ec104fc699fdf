#pragma once
// Stands between the device link and another platform (the simulated dumper's
// drive): keeps every command the program writes as a short trace entry, and
// can make the device report another identity.
#include "device/platform.h"

#include <QByteArray>
#include <QStringList>
#include <mutex>

class RecordingPlatform : public platform::Platform {
public:
    // Installs itself in front of inner; the destructor puts inner back.
    explicit RecordingPlatform(platform::Platform &inner);
    ~RecordingPlatform() override;

    // The 16 identity bytes at 0x8000 of V-DRIVER.DMP, zero-padded; empty: the device's own.
    void setIdentity(const QByteArray &identity);
    // One entry per command file: "begin", "key", "boot", "reset", "erase N",
    // "check N", "write N" (N the firmware bank), or the family and code in hex.
    QStringList trace() const;
    // The trace without the check reads.
    QStringList changes() const;

    uint32_t driveMask() override;
    bool isRemovable(char letter) override;
    bool volumeLabel(char letter, char *label, int capacity) override;
    int readUnbuffered(const char *path, uint32_t offset, uint8_t *dest, int n) override;
    int writeThrough(const char *path, const uint8_t *data, int n) override;
    int readFile(const char *path, uint8_t *dest, int n, int64_t offset) override;
    int writeFile(const char *path, const uint8_t *data, int n) override;
    int64_t fileSize(const char *path) override;

private:
    platform::Platform &inner;
    QByteArray identity;
    QStringList commands;
    mutable std::mutex mutex;
};
