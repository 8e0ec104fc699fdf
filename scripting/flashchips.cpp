#include "scripting/flashchips.h"

#include <algorithm>

namespace
{

constexpr int KiB = 1024;

// SST parts compare A14-A0 ($5555/$2AAA); the AMD-style parts A10-A0
// ($555/$2AA), so $5555/$2AAA reach them too. Erase and program times are the
// data sheets' maxima, or their typical times where no maximum is given.
const std::vector<FlashPart> kParts = {
    {0xBF, 0xB5, "SST39SF010A", 128 * KiB, 0x7FFF, 4 * KiB, 100, 20},
    {0xBF, 0xB6, "SST39SF020A", 256 * KiB, 0x7FFF, 4 * KiB, 100, 20},
    {0xBF, 0xB7, "SST39SF040", 512 * KiB, 0x7FFF, 4 * KiB, 100, 20},
    {0x01, 0xA4, "Am29F040B", 512 * KiB, 0x7FF, 64 * KiB, 64000, 300},
    {0xC2, 0xA4, "MX29F040", 512 * KiB, 0x7FF, 64 * KiB, 64000, 300},
    {0x37, 0x86, "A29040B", 512 * KiB, 0x7FF, 64 * KiB, 64000, 300},
    {0x20, 0xE2, "M29F040B", 512 * KiB, 0x7FF, 64 * KiB, 64000, 300},
    {0x1F, 0x13, "AT49F040", 512 * KiB, 0x7FFF, 0, 10000, 50},
    {0xDA, 0x0B, "W49F002U", 256 * KiB, 0x7FFF, 0, 10000, 50},
};

} // namespace

const FlashPart *flashPart(int manufacturer, int device)
{
    const auto found = std::find_if(kParts.begin(), kParts.end(), [&](const FlashPart &part) {
        return part.manufacturer == manufacturer && part.device == device;
    });
    return found == kParts.end() ? nullptr : &*found;
}

const std::vector<FlashPart> &flashParts()
{
    return kParts;
}
