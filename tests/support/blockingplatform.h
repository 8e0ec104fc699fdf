#pragma once
// A dumper that stops answering without going away: from a chosen exchange
// on, its device reads and writes block, as the files of a frozen drive do,
// until the test releases them. Every other call goes to the platform that
// was installed before it; it installs itself while it lives, and its end
// waits for the calls it holds to leave.
#include "device/platform.h"

#include <condition_variable>
#include <mutex>

namespace testsupport
{

class BlockingPlatform : public platform::Platform
{
  public:
    BlockingPlatform();
    ~BlockingPlatform() override;

    // Exchanges (device reads and writes) from the nth on, counted from now, block.
    void blockFrom(int nth);
    // Lets every held call, and every later one, through.
    void release();
    // Exchanges that reached the drive since blockFrom, held ones included.
    int exchanges() const;
    int held() const;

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
    int readUnbuffered(const char *path, uint32_t offset, uint8_t *dest, int n) override;
    int writeThrough(const char *path, const uint8_t *data, int n) override;
    int readFile(const char *path, uint8_t *dest, int n, int64_t offset) override
    {
        return inner_.readFile(path, dest, n, offset);
    }
    int writeFile(const char *path, const uint8_t *data, int n) override
    {
        return inner_.writeFile(path, data, n);
    }
    int64_t fileSize(const char *path) override { return inner_.fileSize(path); }

  private:
    void pass();

    platform::Platform &inner_;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    int blockAt_ = -1;
    int exchanges_ = 0;
    int held_ = 0;
};

} // namespace testsupport
