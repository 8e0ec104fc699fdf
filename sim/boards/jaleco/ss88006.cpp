#include "sim/boards/jaleco/ss88006.h"

namespace sim
{

namespace
{

// The nybble at A0 of a register pair: low at the even address, high at the odd one.
void setNybble(uint8_t &bank, uint16_t address, uint8_t value)
{
    if (address & 1)
        bank = static_cast<uint8_t>((bank & 0x0F) | ((value & 0x0F) << 4));
    else
        bank = static_cast<uint8_t>((bank & 0xF0) | (value & 0x0F));
}

} // namespace

Ss88006::Ss88006(const InesImage &image, const BoardOptions &options)
    : BoardBase(image, options, {true, false})
{
}

void Ss88006::resetRegisters()
{
    prg = {};
    chr = {};
    ramControl = 0;
    setMirroring(Mirroring::Horizontal);
}

void Ss88006::writeRegister(uint16_t address, uint8_t value)
{
    static constexpr Mirroring wiring[] = {Mirroring::Horizontal, Mirroring::Vertical, Mirroring::OneScreenA,
                                           Mirroring::OneScreenB};
    const int group = address >> 12;
    const int pair = (address >> 1) & 1;
    if (group == 0x8 || (group == 0x9 && pair == 0))
        setNybble(prg[static_cast<size_t>((group - 0x8) * 2 + pair)], address, value);
    else if (group == 0x9 && (address & 3) == 2)
        ramControl = value & 3;
    else if (group >= 0xA && group <= 0xD)
        setNybble(chr[static_cast<size_t>((group - 0xA) * 2 + pair)], address, value);
    else if (group == 0xF && (address & 3) == 2)
        setMirroring(wiring[value & 3]);
}

void Ss88006::remap()
{
    for (int i = 0; i < 3; ++i)
        mapPrg(static_cast<uint16_t>(0x8000 + i * 0x2000), 0x2000, prg[static_cast<size_t>(i)] & 0x3F);
    mapPrg(0xE000, 0x2000, -1);
    mapChr1k(chr);
}

} // namespace sim
