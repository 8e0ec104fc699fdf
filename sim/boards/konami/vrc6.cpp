#include "sim/boards/konami/vrc6.h"

namespace sim
{

Vrc6::Vrc6(const InesImage &image, const BoardOptions &options, bool linesSwapped)
    : BoardBase(image, options, {}), linesSwapped(linesSwapped)
{
}

void Vrc6::resetRegisters()
{
    prg16 = prg8 = 0;
    control = 0;
    chr = {};
    setMirroring(Mirroring::Vertical);
}

void Vrc6::writeRegister(uint16_t address, uint8_t value)
{
    static constexpr Mirroring wiring[] = {Mirroring::Vertical, Mirroring::Horizontal, Mirroring::OneScreenA,
                                           Mirroring::OneScreenB};
    const int low = linesSwapped ? ((address & 1) << 1) | ((address >> 1) & 1) : address & 3;
    switch (address & 0xF000) {
    case 0x8000:
        prg16 = value & 0x0F;
        break;
    case 0xC000:
        prg8 = value & 0x1F;
        break;
    case 0xB000:
        if (low == 3) {
            control = value;
            setMirroring(wiring[(value >> 2) & 3]);
        }
        break;
    case 0xD000:
    case 0xE000:
        chr[static_cast<size_t>(((address >> 12) - 0xD) * 4 + low)] = value;
        break;
    default:
        break;
    }
}

void Vrc6::remap()
{
    mapPrg(0x8000, 0x4000, prg16);
    mapPrg(0xC000, 0x2000, prg8);
    mapPrg(0xE000, 0x2000, -1);
    mapChr1k(chr);
}

} // namespace sim
