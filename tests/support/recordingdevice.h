#pragma once
// A dumper drive that records every command the device link sends and
// answers reads from a fixed bus pattern, with switches for failing reads
// and writes. It installs itself as the platform while it lives.
#include "device/platform.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct RecordedSector {
    uint8_t family = 0;
    uint8_t code = 0;
    uint8_t parameter = 0;
    uint16_t address = 0;
    uint16_t length = 0;
    std::vector<uint8_t> payload; // bytes 12..509
};

class RecordingDevice : public platform::Platform
{
  public:
    RecordingDevice();
    ~RecordingDevice() override;

    // What DUMP.ROM shows (PPU below 0x4000, CPU above): a pattern in which
    // every offset differs from its neighbours, with erased flash (0xFF) at
    // the erase probes CPU $E000 and PPU $0000.
    std::vector<uint8_t> bus;
    // Every sector written to CMD.CMD since the last clear, in order.
    std::vector<RecordedSector> sectors;
    // Offsets and sizes of the DUMP.ROM reads as they reached the drive.
    std::vector<std::pair<uint32_t, int>> dumpReads;

    bool failCommandWrites = false;
    bool failReads = false;
    int deliverAtMost = -1;            // cap on the bytes one read delivers, -1 for none
    std::map<uint32_t, int> busyReads; // reads in which this address shows a busy flash

    uint32_t driveMask() override;
    bool isRemovable(char letter) override;
    bool volumeLabel(char letter, char *label, int capacity) override;
    int readUnbuffered(const char *path, uint32_t offset, uint8_t *dest, int n) override;
    int writeThrough(const char *path, const uint8_t *data, int n) override;
    int readFile(const char *path, uint8_t *dest, int n, int64_t offset) override;
    int writeFile(const char *path, const uint8_t *data, int n) override;
    int64_t fileSize(const char *path) override;

  private:
    int deliver(const uint8_t *source, uint32_t sourceSize, uint32_t offset, uint8_t *dest, int n) const;
    std::vector<uint8_t> reply;
};
