#include "tests/support/recordingdevice.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{

constexpr uint32_t kBusSize = 0x10000;
constexpr uint32_t kIdentityOffset = 0x8000;

bool endsWith(const char *path, const char *name)
{
    const std::string text(path);
    const std::string tail(name);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<uint8_t> busPattern()
{
    std::vector<uint8_t> bus(kBusSize);
    for (uint32_t i = 0; i < kBusSize; ++i)
        bus[i] = uint8_t(i * 7 + (i >> 8) * 13 + 1);
    bus[0xE000] = 0xFF;
    bus[0x0000] = 0xFF;
    return bus;
}

RecordedSector parseSector(const uint8_t *sector)
{
    RecordedSector parsed;
    parsed.family = sector[1];
    parsed.code = sector[2];
    parsed.parameter = sector[3];
    parsed.address = uint16_t(sector[4] | sector[5] << 8);
    parsed.length = uint16_t(sector[8] | sector[9] << 8);
    parsed.payload.assign(sector + 12, sector + 510);
    return parsed;
}

} // namespace

RecordingDevice::RecordingDevice() : bus(busPattern()), reply(kBusSize, 0)
{
    const char identity[] = "NES_PCB02_FW400";
    std::copy(identity, identity + sizeof identity - 1, reply.begin() + kIdentityOffset);
    platform::install(this);
}

RecordingDevice::~RecordingDevice()
{
    platform::install(nullptr);
}

uint32_t RecordingDevice::driveMask()
{
    return 1u << ('F' - 'A');
}

bool RecordingDevice::isRemovable(char letter)
{
    return letter == 'F';
}

bool RecordingDevice::volumeLabel(char, char *label, int capacity)
{
    std::strncpy(label, "RECORDER", size_t(capacity) - 1);
    label[capacity - 1] = 0;
    return true;
}

int RecordingDevice::deliver(const uint8_t *source, uint32_t sourceSize, uint32_t offset, uint8_t *dest,
                             int n) const
{
    if (failReads || offset >= sourceSize)
        return -1;
    int count = std::min<int>(n, int(sourceSize - offset));
    if (deliverAtMost >= 0)
        count = std::min(count, deliverAtMost);
    std::memcpy(dest, source + offset, size_t(count));
    return count;
}

int RecordingDevice::readUnbuffered(const char *path, uint32_t offset, uint8_t *dest, int n)
{
    if (endsWith(path, "V-DRIVER.DMP"))
        return deliver(reply.data(), kBusSize, offset, dest, n);
    if (!endsWith(path, "DUMP.ROM"))
        return -1;
    dumpReads.emplace_back(offset, n);
    const int count = deliver(bus.data(), kBusSize, offset, dest, n);
    for (auto &[address, reads] : busyReads)
        if (reads > 0 && address >= offset && int(address - offset) < count) {
            dest[address - offset] = 0x00;
            --reads;
        }
    return count;
}

int RecordingDevice::writeThrough(const char *path, const uint8_t *data, int n)
{
    if (!endsWith(path, "CMD.CMD") || failCommandWrites)
        return -1;
    for (int at = 0; at + 512 <= n; at += 512) {
        sectors.push_back(parseSector(data + at));
        const RecordedSector &sector = sectors.back();
        // Write-and-dump answers with the bus bytes it was asked for.
        if (sector.family == 0x0E && sector.code == 0x13)
            for (uint32_t i = 0; i < sector.length; ++i)
                reply[i] = bus[(sector.address + i) % kBusSize];
    }
    return n;
}

int RecordingDevice::readFile(const char *path, uint8_t *dest, int n, int64_t offset)
{
    return platform::systemPlatform().readFile(path, dest, n, offset);
}

int RecordingDevice::writeFile(const char *path, const uint8_t *data, int n)
{
    return platform::systemPlatform().writeFile(path, data, n);
}

int64_t RecordingDevice::fileSize(const char *path)
{
    return platform::systemPlatform().fileSize(path);
}
