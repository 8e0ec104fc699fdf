/*
 * Takes its register writes below $8000, through writeLow(), and ignores those sent to
 * writeRegister(). The same page holds the chip RAM, open only while ramKey matches. With
 * nametablesFromChr, bit 7 of the first two CHR registers picks the CIRAM page, so ciramPage() and
 * remap() each use their own part of the same byte.
 */
#include "sim/boards/taito/x1005.h"

namespace sim
{

namespace
{

constexpr uint32_t chipRamLength = 128;

BoardBase::Traits traits()
{
    BoardBase::Traits traits;
    traits.chipRamSize = chipRamLength;
    traits.headerRamInChip = true;
    return traits;
}

} // namespace

X1005::X1005(const InesImage &image, const BoardOptions &options, bool nametablesFromChr)
    : BoardBase(image, options, traits()), nametablesFromChr(nametablesFromChr)
{
}

void X1005::resetRegisters()
{
    chr = {};
    prg = {};
    ramKey = 0;
}

Mirroring X1005::mirroring() const
{
    return nametablesFromChr ? Mirroring::PerNametable : BoardBase::mirroring();
}

int X1005::ciramPage(uint16_t ppuAddress) const
{
    const uint16_t address = ppuAddress & 0x3FFF;
    if (!nametablesFromChr || address < 0x2000)
        return BoardBase::ciramPage(ppuAddress);
    // A11 picks the register: $2000-$27FF follows chr[0], $2800-$2FFF chr[1].
    return chr[(address >> 11) & 1] >> 7;
}

bool X1005::readLow(uint16_t address, uint8_t &value)
{
    if (address < 0x7F00 || !ramUnlocked())
        return false;
    value = chipRam(address & 0x7F);
    return true;
}

void X1005::writeLow(uint16_t address, uint8_t value)
{
    if (address >= 0x7F00) {
        if (ramUnlocked())
            chipRam(address & 0x7F) = value;
        return;
    }
    // The mask drops A7 and the register number, so $7E7x and $7EFx both pass.
    if ((address & 0xFF70) != 0x7E70)
        return;
    // From 10 up, two addresses share a PRG register: 10 and 11 give prg[0], 14 and 15 prg[2].
    const int reg = address & 0x0F;
    if (reg < 6)
        chr[static_cast<size_t>(reg)] = value;
    else if (reg < 8) {
        if (!nametablesFromChr)
            setMirroring(value & 1 ? Mirroring::Vertical : Mirroring::Horizontal);
    } else if (reg < 10)
        ramKey = value;
    else
        prg[static_cast<size_t>((reg - 10) / 2)] = value;
}

void X1005::remap()
{
    for (int i = 0; i < 3; ++i)
        mapPrg(static_cast<uint16_t>(0x8000 + i * 0x2000), 0x2000, prg[static_cast<size_t>(i)] & 0x3F);
    mapPrg(0xE000, 0x2000, -1);
    const int mask = nametablesFromChr ? 0x7F : 0xFF;
    // The 2K banks are written in 1K units, hence the halving: $85 with the 7-bit mask becomes 5,
    // then 2K bank 2.
    mapChr2k1k(false, (chr[0] & mask) >> 1, (chr[1] & mask) >> 1,
               {chr[2] & mask, chr[3] & mask, chr[4] & mask, chr[5] & mask});
}

} // namespace sim
