#include "sim/boards/irem/h3001.h"

namespace sim
{

void H3001::resetRegisters()
{
    prg = {0, 1};
    chr = {};
    layout = 0;
    setMirroring(Mirroring::Vertical);
}

void H3001::writeRegister(uint16_t address, uint8_t value)
{
    switch (address & 0xF000) {
    case 0x8000:
    case 0xA000:
        prg[(address >> 13) & 1] = value & 0x3F;
        break;
    case 0x9000:
        if ((address & 7) == 0)
            layout = value;
        else if ((address & 7) == 1)
            setMirroring(value & 0x40   ? Mirroring::OneScreenA
                         : value & 0x80 ? Mirroring::Horizontal
                                        : Mirroring::Vertical);
        break;
    case 0xB000:
        chr[address & 7] = value;
        break;
    default:
        break;
    }
}

void H3001::remap()
{
    mapPrgWithSwap(prg[0], prg[1], layout & 0x80);
    mapChr1k(chr);
}

} // namespace sim
