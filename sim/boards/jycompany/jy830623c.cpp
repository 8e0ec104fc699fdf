#include "sim/boards/jycompany/jy830623c.h"

namespace sim
{

Jy830623c::Jy830623c(const InesImage &image, const BoardOptions &options)
    : BoardBase(image, options, {}), selectableMirroring(image.submapper == 1)
{
}

void Jy830623c::resetRegisters()
{
    chrBanks = {};
    prgBanks = {};
    outer = 7;
}

void Jy830623c::writeRegister(uint16_t address, uint8_t /*value*/)
{
    if (!selectableMirroring && address < 0xA000)
        outer = address & 7;
}

void Jy830623c::writeLow(uint16_t address, uint8_t value)
{
    const uint16_t mask = selectableMirroring ? 0xF007 : 0xF003;
    const uint16_t reg = address & mask;
    if (reg >= 0x6000 && reg <= 0x6003)
        chrBanks[reg & 3] = value;
    else if (reg == 0x7000 || reg == 0x7001)
        prgBanks[reg & 1] = value;
    else if (selectableMirroring && (reg == 0x6004 || reg == 0x6005))
        setMirroring(reg == 0x6004 ? Mirroring::Horizontal : Mirroring::Vertical);
}

void Jy830623c::remap()
{
    if (selectableMirroring) {
        mapPrg(0x8000, 0x2000, prgBanks[0]);
        mapPrg(0xA000, 0x2000, prgBanks[1]);
        mapPrg(0xC000, 0x4000, -1);
    } else {
        const int outerPrg = (outer >> 1) << 4;
        mapPrg(0x8000, 0x2000, outerPrg | (prgBanks[0] & 0x0F));
        mapPrg(0xA000, 0x2000, outerPrg | (prgBanks[1] & 0x0F));
        mapPrg(0xC000, 0x4000, outerPrg >> 1 | 7);
    }
    const int outerChr = selectableMirroring ? 0 : (outer & 1) << 8;
    for (int i = 0; i < 4; ++i)
        mapChr(static_cast<uint16_t>(i * 0x800), 0x800, outerChr | chrBanks[static_cast<size_t>(i)]);
}

} // namespace sim
