/*
 * Register writes store a bank number or set the mirroring at once, and remap() turns the stored
 * numbers into PRG and CHR windows.
 */
#include "sim/boards/sunsoft/sunsoft3.h"

namespace sim
{

void Sunsoft3::resetRegisters()
{
    chr = {};
    prg = 0;
    setMirroring(Mirroring::Vertical);
}

void Sunsoft3::writeRegister(uint16_t address, uint8_t value)
{
    static constexpr Mirroring wiring[] = {Mirroring::Vertical, Mirroring::Horizontal, Mirroring::OneScreenA,
                                           Mirroring::OneScreenB};
    // The mask keeps A11, so $8000 does not match the $8800 case and is ignored.
    switch (address & 0xF800) {
    case 0x8800:
    case 0x9800:
    case 0xA800:
    case 0xB800:
        chr[static_cast<size_t>((address >> 12) - 0x8)] = value;
        break;
    case 0xE800:
        setMirroring(wiring[value & 3]);
        break;
    case 0xF800:
        prg = value & 0x0F;
        break;
    default:
        break;
    }
}

void Sunsoft3::remap()
{
    mapPrg(0x8000, 0x4000, prg);
    mapPrg(0xC000, 0x4000, -1);
    for (int i = 0; i < 4; ++i)
        mapChr(static_cast<uint16_t>(i * 0x800), 0x800, chr[static_cast<size_t>(i)]);
}

} // namespace sim
