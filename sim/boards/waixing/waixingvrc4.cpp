#include "sim/boards/waixing/waixingvrc4.h"

namespace sim
{

namespace
{

BoardBase::Traits waixingTraits()
{
    BoardBase::Traits traits;
    traits.ramByDefault = true;
    traits.extraChrRam = 0x800;
    return traits;
}

} // namespace

WaixingVrc4::WaixingVrc4(const InesImage &image, const BoardOptions &options, int firstRamBank)
    : Vrc24(image, options, {true, 0x0004, 0x0008, false}, waixingTraits()), firstRamBank(firstRamBank)
{
}

uint32_t WaixingVrc4::chrOffset(uint16_t address) const
{
    // The RAM's decode sees the low eight bits of the bank value only: 512 KiB boards show it
    // for values $104-$105 as well as $04-$05.
    const int value = chrBank((address >> 10) & 7) & 0xFF;
    if (value == firstRamBank || value == firstRamBank + 1)
        return chrRamOffset(static_cast<uint32_t>(value - firstRamBank) * 0x400 + (address & 0x3FF));
    return Vrc24::chrOffset(address);
}

} // namespace sim
