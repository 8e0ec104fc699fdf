#include "sim/boards/konami/vrc7.h"

namespace sim
{

namespace
{

uint16_t secondRegisterLines(const InesImage &image)
{
    if (image.nes2 && image.submapper == 1)
        return 0x08;
    if (image.nes2 && image.submapper == 2)
        return 0x10;
    return 0x18;
}

} // namespace

Vrc7::Vrc7(const InesImage &image, const BoardOptions &options)
    : BoardBase(image, options, {}), secondLines(secondRegisterLines(image))
{
}

void Vrc7::resetRegisters()
{
    prg = {};
    chr = {};
    control = 0;
    setMirroring(Mirroring::Vertical);
}

void Vrc7::writeRegister(uint16_t address, uint8_t value)
{
    static constexpr Mirroring wiring[] = {Mirroring::Vertical, Mirroring::Horizontal, Mirroring::OneScreenA,
                                           Mirroring::OneScreenB};
    const int second = (address & secondLines) ? 1 : 0;
    const int group = address >> 12;
    if (group == 0x8)
        prg[static_cast<size_t>(second)] = value & 0x3F;
    else if (group == 0x9 && !second)
        prg[2] = value & 0x3F;
    else if (group >= 0xA && group <= 0xD)
        chr[static_cast<size_t>((group - 0xA) * 2 + second)] = value;
    else if (group == 0xE && !second) {
        control = value;
        setMirroring(wiring[value & 3]);
    }
}

void Vrc7::remap()
{
    for (int i = 0; i < 3; ++i)
        mapPrg(static_cast<uint16_t>(0x8000 + i * 0x2000), 0x2000, prg[static_cast<size_t>(i)]);
    mapPrg(0xE000, 0x2000, -1);
    mapChr1k(chr);
}

} // namespace sim
