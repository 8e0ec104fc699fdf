/*
 * Handles registers and chip RAM in writeLow(), and answers all reads from $6000 to $7FFF itself.
 * Each RAM part opens when its entry in keys equals the one in unlockKeys, which ramUnlocked()
 * tests for reads and writes alike. remap() applies the stored bank numbers.
 */
#include "sim/boards/taito/x1017.h"

namespace sim
{

namespace
{

constexpr uint32_t chipRamLength = 0x1400;
constexpr uint8_t unlockKeys[] = {0xCA, 0x69, 0x84};

BoardBase::Traits traits()
{
    BoardBase::Traits traits;
    traits.chipRamSize = chipRamLength;
    traits.headerRamInChip = true;
    return traits;
}

} // namespace

X1017::X1017(const InesImage &image, const BoardOptions &options) : BoardBase(image, options, traits()) {}

void X1017::resetRegisters()
{
    chr = {};
    prg = {};
    keys = {};
    control = 0;
    // Matches control = 0, whose bit 0 means Horizontal.
    setMirroring(Mirroring::Horizontal);
}

// Each 2K part of the RAM has its own key ($7000-$73FF the third).
bool X1017::ramUnlocked(uint16_t address) const
{
    // Callers must pass $6000 or above. $7800 would give part 3, past the keys, so the range test
    // below has to come before the lookup.
    const int part = (address - 0x6000) >> 11;
    return address < 0x6000 + chipRamLength && keys[static_cast<size_t>(part)] == unlockKeys[part];
}

bool X1017::readLow(uint16_t address, uint8_t &value)
{
    if (address < 0x6000)
        return false;
    // A locked or empty address is still answered, with 0, instead of being reported as undriven.
    value = ramUnlocked(address) ? chipRam(address - 0x6000u) : 0x00;
    return true;
}

void X1017::writeLow(uint16_t address, uint8_t value)
{
    if (address >= 0x7EF0 && address <= 0x7EFF) {
        const int reg = address & 0x0F;
        if (reg < 6)
            chr[static_cast<size_t>(reg)] = value;
        else if (reg == 6) {
            control = value;
            setMirroring(value & 1 ? Mirroring::Vertical : Mirroring::Horizontal);
        } else if (reg < 10)
            keys[static_cast<size_t>(reg - 7)] = value;
        else if (reg < 13)
            prg[static_cast<size_t>(reg - 10)] = value;
        return;
    }
    if (address >= 0x6000 && ramUnlocked(address))
        chipRam(address - 0x6000u) = value;
}

void X1017::remap()
{
    // The bank number sits in bits 5-2: $14 selects bank 5.
    for (int i = 0; i < 3; ++i)
        mapPrg(static_cast<uint16_t>(0x8000 + i * 0x2000), 0x2000, (prg[static_cast<size_t>(i)] >> 2) & 0x0F);
    mapPrg(0xE000, 0x2000, -1);
    // Bit 1 of control swaps the 2K and 1K halves of the pattern tables.
    mapChr2k1k(control & 2, chr[0] >> 1, chr[1] >> 1, {chr[2], chr[3], chr[4], chr[5]});
}

} // namespace sim
