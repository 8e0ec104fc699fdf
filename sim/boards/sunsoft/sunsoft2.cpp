#include "sim/boards/sunsoft/sunsoft2.h"

namespace sim
{

Sunsoft2::Sunsoft2(const InesImage &image, const BoardOptions &options, bool chrRom)
    : BoardBase(image, options, {false, true}), chrRom(chrRom)
{
}

void Sunsoft2::writeRegister(uint16_t, uint8_t value)
{
    latch = value;
    if (chrRom)
        setMirroring(value & 0x08 ? Mirroring::OneScreenB : Mirroring::OneScreenA);
}

void Sunsoft2::remap()
{
    mapPrg(0x8000, 0x4000, (latch >> 4) & 0x07);
    mapPrg(0xC000, 0x4000, -1);
    mapChr(0x0000, 0x2000, ((latch >> 4) & 0x08) | (latch & 0x07));
}

// 93's RAM off: an offset beside the (absent) CHR ROM, where nothing answers.
uint32_t Sunsoft2::chrOffset(uint16_t address) const
{
    if (!chrRom && !(latch & 1))
        return chrRamOffset(address);
    return BoardBase::chrOffset(address);
}

} // namespace sim
