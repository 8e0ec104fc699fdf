#include "channel.h"

#include "boundedcall.h"
#include "deviceclaim.h"
#include "discovery.h"
#include "platform.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kWindow = 2048;
constexpr uint32_t kReadAlign = 1024;

std::array<uint16_t, 256> makeCrcTable()
{
    std::array<uint16_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        uint16_t crc = uint16_t(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
        table[i] = crc;
    }
    return table;
}

// The path of a device file on the drive in use; false, and nothing to
// touch, when no drive is known or this thread's claim may not use it.
bool deviceFile(const char *name, std::string &path)
{
    char root[kDriveRootCapacity];
    if (current_drive_root(root, sizeof root) == 0 || claim_drive(root) <= 0)
        return false;
    path = std::string(root) + name;
    return true;
}

int readDeviceFile(const char *name, uint32_t offset, uint8_t *dest, int n)
{
    if (!dest || n <= 0)
        return 0;
    std::lock_guard<std::recursive_mutex> lock(device_exchange_lock());
    std::string path;
    if (!deviceFile(name, path))
        return 0;
    const int got = read_unbuffered(path.c_str(), dest, n, offset);
    if (got == 0)
        find_drive_again();
    return got;
}

// The platform's read on the helper, into a buffer of the job's own; -1 when
// it failed or did not come back in time.
int boundedRead(const char *path, uint32_t offset, uint8_t *dest, int n)
{
    platform::Platform *system = &platform::current();
    auto buffer = std::make_shared<std::vector<uint8_t>>(size_t(n));
    const std::string file(path);
    const int got =
        bounded_call([system, buffer, file, offset,
                      n] { return system->readUnbuffered(file.c_str(), offset, buffer->data(), n); },
                     -1);
    if (got > 0)
        std::memcpy(dest, buffer->data(), size_t(std::min(got, n)));
    return got;
}

int boundedWrite(const std::string &file, const uint8_t *data, int n)
{
    platform::Platform *system = &platform::current();
    auto bytes = std::make_shared<std::vector<uint8_t>>(data, data + n);
    return bounded_call(
        [system, bytes, file, n] { return system->writeThrough(file.c_str(), bytes->data(), n); }, -1);
}

void stampSector(uint8_t *sector)
{
    sector[0] = 'Z';
    const uint16_t crc = sector_crc(sector, kSectorSize - 2);
    sector[kSectorSize - 2] = uint8_t(crc >> 8);
    sector[kSectorSize - 1] = uint8_t(crc);
}

} // namespace

std::recursive_mutex &device_exchange_lock()
{
    static std::recursive_mutex lock;
    return lock;
}

uint16_t sector_crc(const uint8_t *data, int n)
{
    static const std::array<uint16_t, 256> table = makeCrcTable();
    uint16_t crc = 0;
    for (int i = 0; data && i < n; ++i)
        crc = uint16_t((crc << 8) ^ table[((crc >> 8) ^ data[i]) & 0xFF]);
    return crc;
}

int send_sectors(uint8_t *sectors, int byte_count)
{
    // Only whole sectors: stamping a partial one would write past the buffer.
    if (byte_count < 0 || byte_count % kSectorSize != 0 || (byte_count > 0 && !sectors))
        return 0;
    for (int off = 0; off < byte_count; off += kSectorSize)
        stampSector(sectors + off);
    std::lock_guard<std::recursive_mutex> lock(device_exchange_lock());
    std::string path;
    if (!deviceFile("CMD.CMD", path))
        return 0;
    const int written = boundedWrite(path, sectors, byte_count);
    if (written < 0)
        find_drive_again();
    return written == byte_count ? written : 0;
}

int read_unbuffered(const char *path, uint8_t *dest, int n, uint32_t offset)
{
    if (!path || !dest || n <= 0)
        return 0;
    const uint32_t base = offset - offset % kReadAlign;
    std::lock_guard<std::recursive_mutex> lock(device_exchange_lock());
    if (n < int(kReadAlign)) {
        // Small reads take a whole window; what the device leaves out stays zero.
        uint8_t window[kWindow] = {};
        if (boundedRead(path, base, window, kWindow) < 0)
            return 0;
        std::memcpy(dest, window + offset % kReadAlign, size_t(n));
        return n;
    }
    const int got = boundedRead(path, base, dest, n);
    return got > 0 ? std::min(got, n) : 0;
}

int read_reply(uint32_t offset, uint8_t *dest, int n)
{
    return readDeviceFile("V-DRIVER.DMP", offset, dest, n);
}

int read_dump(uint32_t offset, uint8_t *dest, int n)
{
    return readDeviceFile("DUMP.ROM", offset, dest, n);
}

int read_file_at(const char *path, uint8_t *dest, int n, int64_t offset)
{
    if (!path || !dest || n <= 0 || offset < 0)
        return 0;
    return std::max(0, platform::current().readFile(path, dest, n, offset));
}

int write_file_whole(const char *path, const uint8_t *data, int n)
{
    if (!path || n < 0 || (n > 0 && !data))
        return 0;
    const int written = platform::current().writeFile(path, data, n);
    return written == n ? written : 0;
}

int replace_file(const char *path, const uint8_t *data, int n, int *error)
{
    int code = 0;
    const int written = platform::current().replaceFile(path, data, n, &code);
    if (error)
        *error = code;
    return written == n && n >= 0 ? 1 : 0;
}

int64_t file_size(const char *path)
{
    return path ? platform::current().fileSize(path) : -1;
}
