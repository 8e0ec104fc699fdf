#include "sim/boards/irem/g101.h"

namespace sim
{

G101::G101(const InesImage &image, const BoardOptions &options)
    : BoardBase(image, options, {}), majorLeague(image.nes2 && image.submapper == 1)
{
}

void G101::resetRegisters()
{
    prg = {};
    chr = {};
    control = 0;
    setMirroring(majorLeague ? Mirroring::OneScreenA : Mirroring::Vertical);
}

void G101::writeRegister(uint16_t address, uint8_t value)
{
    switch (address & 0xF000) {
    case 0x8000:
    case 0xA000:
        prg[(address >> 13) & 1] = value & 0x1F;
        break;
    case 0x9000:
        if (majorLeague)
            break;
        control = value;
        setMirroring(value & 1 ? Mirroring::Horizontal : Mirroring::Vertical);
        break;
    case 0xB000:
        chr[address & 7] = value;
        break;
    default:
        break;
    }
}

void G101::remap()
{
    mapPrgWithSwap(prg[0], prg[1], control & 2);
    mapChr1k(chr);
}

} // namespace sim
