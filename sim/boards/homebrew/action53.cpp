#include "sim/boards/homebrew/action53.h"

namespace sim
{

namespace
{

constexpr uint32_t chrRamLength = 0x8000;

BoardBase::Traits traits()
{
    BoardBase::Traits traits;
    traits.chrRamSize = chrRamLength;
    return traits;
}

} // namespace

Action53::Action53(const InesImage &image, const BoardOptions &options) : BoardBase(image, options, traits())
{
}

void Action53::resetRegisters()
{
    select = 0;
    chrBank = 0;
    inner = 0;
    outer = 0xFF;
    mode = 0;
    setMirroringMode(0);
}

void Action53::setMirroringMode(int value)
{
    static constexpr Mirroring wiring[] = {Mirroring::OneScreenA, Mirroring::OneScreenB, Mirroring::Vertical,
                                           Mirroring::Horizontal};
    mode = static_cast<uint8_t>((mode & ~3) | (value & 3));
    setMirroring(wiring[value & 3]);
}

void Action53::writeLow(uint16_t address, uint8_t value)
{
    if ((address & 0xF000) == 0x5000)
        select = value & 0x81;
}

void Action53::writeRegister(uint16_t, uint8_t value)
{
    const bool oneScreen = (mode & 2) == 0;
    switch (select) {
    case 0x00:
    case 0x01:
        if (select == 0x00)
            chrBank = value & 3;
        else
            inner = value & 0x0F;
        if (oneScreen)
            setMirroringMode((value >> 4) & 1);
        break;
    case 0x80:
        mode = value;
        setMirroringMode(value & 3);
        break;
    default:
        outer = value;
        break;
    }
}

void Action53::remap()
{
    const int size = (mode >> 4) & 3;
    const int prgMode = (mode >> 2) & 3;
    if (prgMode < 2) {
        const int mask = (1 << size) - 1;
        mapPrg(0x8000, 0x8000, (outer & ~mask) | (inner & mask));
    } else {
        const int mask = (2 << size) - 1;
        const int base = (outer << 1) & ~mask;
        const int current = base | (inner & mask);
        mapPrg(0x8000, 0x4000, prgMode == 2 ? base : current);
        mapPrg(0xC000, 0x4000, prgMode == 2 ? current : base | mask);
    }
    mapChr(0x0000, 0x2000, chrBank);
}

} // namespace sim
