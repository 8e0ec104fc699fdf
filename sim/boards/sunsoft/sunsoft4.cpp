/*
 * Keeps the bank registers and chooses where nametable reads come from. Bit 4 of control switches
 * mirroring(), ciramPage() and readNametable() together from CIRAM to CHR ROM, while the wiring
 * set by setControl() stays in the base class.
 */
#include "sim/boards/sunsoft/sunsoft4.h"

namespace sim
{

void Sunsoft4::resetRegisters()
{
    chr = {};
    nametables = {};
    // Goes through setControl() so that the base mirroring returns to Vertical along with the
    // register.
    setControl(0);
    prg = 0;
}

Mirroring Sunsoft4::mirroring() const
{
    return romNametables() ? Mirroring::PerNametable : BoardBase::mirroring();
}

// With ROM nametables the cartridge drives them all and CIRAM is not selected; $C000 stands for
// the page that the wiring would pick as A, $D000 for B.
int Sunsoft4::ciramPage(uint16_t ppuAddress) const
{
    if (romNametables() && (ppuAddress & 0x3FFF) >= 0x2000)
        return -1;
    return BoardBase::ciramPage(ppuAddress);
}

bool Sunsoft4::readNametable(uint16_t address, uint8_t &value)
{
    if (!romNametables())
        return false;
    // The base mirroring still tells the two pages apart; this class's own mirroring() would
    // answer PerNametable here.
    const int page = ciramPageFor(BoardBase::mirroring(), address);
    // A register value of $05 reads 1K bank $85.
    value = chrRomByte(chrWindow(0x80 | nametables[static_cast<size_t>(page)], 0x400, address));
    return true;
}

void Sunsoft4::writeRegister(uint16_t address, uint8_t value)
{
    const int group = address >> 12;
    if (group <= 0xB)
        chr[static_cast<size_t>(group - 0x8)] = value;
    else if (group <= 0xD)
        nametables[static_cast<size_t>(group - 0xC)] = value & 0x7F;
    else if (group == 0xE)
        setControl(value);
    else
        prg = value;
}

void Sunsoft4::setControl(uint8_t value)
{
    static constexpr Mirroring wiring[] = {Mirroring::Vertical, Mirroring::Horizontal, Mirroring::OneScreenA,
                                           Mirroring::OneScreenB};
    control = value;
    setMirroring(wiring[value & 3]);
}

void Sunsoft4::remap()
{
    // Bit 4 belongs to ramReadable(), so it is kept out of the bank number.
    mapPrg(0x8000, 0x4000, prg & 0x0F);
    mapPrg(0xC000, 0x4000, -1);
    for (int i = 0; i < 4; ++i)
        mapChr(static_cast<uint16_t>(i * 0x800), 0x800, chr[static_cast<size_t>(i)]);
}

} // namespace sim
