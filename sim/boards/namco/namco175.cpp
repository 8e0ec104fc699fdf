#include "sim/boards/namco/namco175.h"

namespace sim
{

Namco175::Namco175(const InesImage &image, const BoardOptions &options) : BoardBase(image, options, {}) {}

void Namco175::resetRegisters()
{
    chr = {};
    prg = {};
    ramEnabled = false;
}

void Namco175::writeRegister(uint16_t address, uint8_t value)
{
    const int reg = (address - 0x8000) >> 11;
    if (reg < 8)
        chr[static_cast<size_t>(reg)] = value;
    else if (reg == 8)
        ramEnabled = value & 1;
    else if (reg >= 12 && reg <= 14)
        prg[static_cast<size_t>(reg - 12)] = value & 0x3F;
}

void Namco175::remap()
{
    for (int i = 0; i < 3; ++i)
        mapPrg(static_cast<uint16_t>(0x8000 + i * 0x2000), 0x2000, prg[static_cast<size_t>(i)]);
    mapPrg(0xE000, 0x2000, -1);
    mapChr1k(chr);
}

} // namespace sim
