/*
 * One class serves two chips: the tc0690 flag decides how far an address is decoded and which
 * register sets the mirroring. Writes fill prg and chr, which remap() lays out.
 */
#include "sim/boards/taito/tc0190.h"

namespace sim
{

Tc0190::Tc0190(const InesImage &image, const BoardOptions &options, bool tc0690)
    : BoardBase(image, options, {}), tc0690(tc0690)
{
}

void Tc0190::resetRegisters()
{
    prg = {};
    chr = {};
    setMirroring(Mirroring::Vertical);
}

void Tc0190::writeRegister(uint16_t address, uint8_t value)
{
    const int reg = address & 3;
    // Without A14 in the mask, $C000 folds onto $8000 and $E000 onto $A000, so only the TC0690
    // reaches the 0xE000 case.
    switch (address & (tc0690 ? 0xE000 : 0xA000)) {
    case 0x8000:
        if (reg < 2)
            prg[static_cast<size_t>(reg)] = value & 0x3F;
        else
            chr[static_cast<size_t>(reg - 2)] = value;
        // One value carries both: $45 selects bank 5 and Horizontal.
        if (reg == 0 && !tc0690)
            setMirroring(value & 0x40 ? Mirroring::Horizontal : Mirroring::Vertical);
        break;
    case 0xA000:
        chr[static_cast<size_t>(2 + reg)] = value;
        break;
    case 0xE000:
        if (reg == 0)
            setMirroring(value & 0x40 ? Mirroring::Horizontal : Mirroring::Vertical);
        break;
    default:
        break;
    }
}

void Tc0190::remap()
{
    mapPrg(0x8000, 0x2000, prg[0]);
    mapPrg(0xA000, 0x2000, prg[1]);
    mapPrg(0xC000, 0x4000, -1);
    mapChr2k1k(false, chr[0], chr[1], {chr[2], chr[3], chr[4], chr[5]});
}

} // namespace sim
