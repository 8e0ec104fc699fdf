#include "sim/boards/sunsoft/fme7.h"

namespace sim
{

void Fme7::resetRegisters()
{
    command = 0;
    chr = {};
    prg = {};
    setMirroring(Mirroring::Vertical);
}

void Fme7::writeRegister(uint16_t address, uint8_t value)
{
    static constexpr Mirroring wiring[] = {Mirroring::Vertical, Mirroring::Horizontal, Mirroring::OneScreenA,
                                           Mirroring::OneScreenB};
    if (address < 0xA000) {
        command = value & 0x0F;
        return;
    }
    if (address >= 0xC000)
        return;
    if (command < 8)
        chr[command] = value;
    else if (command < 12)
        prg[static_cast<size_t>(command - 8)] = value;
    else if (command == 12)
        setMirroring(wiring[value & 3]);
}

// A ROM bank at $6000; the RAM (and the open bus of a disabled RAM) is the base class's.
bool Fme7::readLow(uint16_t address, uint8_t &value)
{
    if (address < 0x6000 || (prg[0] & 0x40))
        return false;
    value = prgByte(prgWindow(prg[0] & 0x3F, 0x2000, address));
    return true;
}

void Fme7::remap()
{
    for (int i = 0; i < 3; ++i)
        mapPrg(static_cast<uint16_t>(0x8000 + i * 0x2000), 0x2000, prg[static_cast<size_t>(i + 1)] & 0x3F);
    mapPrg(0xE000, 0x2000, -1);
    mapChr1k(chr);
}

} // namespace sim
