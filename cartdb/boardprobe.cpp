#include "cartdb/boardprobe.h"

#include "device/bus.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{

constexpr int kChrBlock = 0x400;

using Writes = std::vector<std::pair<int, int>>;

bool writeCpu(const Writes &writes)
{
    std::vector<int> addresses;
    std::vector<int> values;
    for (const auto &w : writes) {
        addresses.push_back(w.first);
        values.push_back(w.second);
    }
    return BusOps.write_cpu && BusOps.write_cpu(addresses.data(), values.data(), int(writes.size())) != 0;
}

// Namco 163: the IRQ counter reads back at $5000 (low byte) and $5800 (enable
// and high bits); the Namco 175 and 340 leave that range open. Bit 7 of $5800
// stays clear, so the counter never runs.
int namco163OrNamco175()
{
    for (int low : {0xA5, 0x5A}) {
        const int high = low & 0x01;
        uint8_t seen[0x801];
        if (!writeCpu({{0x5000, low}, {0x5800, high}}) ||
            BusOps.read_cpu(0x5000, seen, int(sizeof seen)) != int(sizeof seen))
            return -1;
        if (seen[0] != low || seen[0x800] != high)
            return 210;
    }
    return 19;
}

// VRC6a takes CPU A0 and A1 as they come, VRC6b swapped: $D001 banks PPU
// $0400 on the first and $0800 on the second.
int vrc6Wiring()
{
    uint8_t chr[3 * kChrBlock];
    if (!writeCpu({{0xB003, 0x20}, {0xD000, 1}, {0xD001, 1}, {0xD002, 2}}) || !BusOps.read_ppu ||
        BusOps.read_ppu(0x0000, chr, int(sizeof chr)) != int(sizeof chr))
        return -1;
    const bool at0400 = std::memcmp(chr, chr + kChrBlock, kChrBlock) == 0;
    const bool at0800 = std::memcmp(chr, chr + 2 * kChrBlock, kChrBlock) == 0;
    if (at0400 == at0800)
        return -1;
    return at0400 ? 24 : 26;
}

} // namespace

int BoardProbe::tellApart(int mapper, int other)
{
    const std::pair<int, int> pair = std::minmax(mapper, other);
    if (pair == std::make_pair(19, 210))
        return namco163OrNamco175();
    if (pair == std::make_pair(24, 26))
        return vrc6Wiring();
    return -1;
}
