#include "sim/boards/namco/namco108.h"

namespace sim
{

Namco108::Namco108(const InesImage &image, const BoardOptions &options, Variant variant)
    : BoardBase(image, options, {}), variant(variant)
{
}

Mirroring Namco108::mirroring() const
{
    return variant == Variant::Mapper95 ? Mirroring::PerNametable : BoardBase::mirroring();
}

int Namco108::ciramPage(uint16_t ppuAddress) const
{
    const uint16_t address = ppuAddress & 0x3FFF;
    if (variant != Variant::Mapper95 || address < 0x2000)
        return BoardBase::ciramPage(ppuAddress);
    return (banks[(address >> 11) & 1] >> 5) & 1;
}

void Namco108::resetRegisters()
{
    select = 0;
    banks = {0, 2, 4, 5, 6, 7, 0, 1};
}

void Namco108::writeRegister(uint16_t address, uint8_t value)
{
    if (variant == Variant::Mapper154)
        setMirroring(value & 0x40 ? Mirroring::OneScreenB : Mirroring::OneScreenA);
    if (address >= 0xA000)
        return;
    if (address & 1)
        banks[select] = value;
    else
        select = value & 7;
}

void Namco108::remap()
{
    mapPrg(0x8000, 0x2000, banks[6] & 0x0F);
    mapPrg(0xA000, 0x2000, banks[7] & 0x0F);
    mapPrg(0xC000, 0x4000, -1);
    if (variant == Variant::Mapper76) {
        for (int i = 0; i < 4; ++i)
            mapChr(static_cast<uint16_t>(i * 0x800), 0x800, banks[static_cast<size_t>(2 + i)] & 0x3F);
        return;
    }
    const bool a16FromA12 = variant == Variant::Mapper88 || variant == Variant::Mapper154;
    const int mask = variant == Variant::Mapper95 ? 0x1F : 0x3F;
    const int upper = a16FromA12 ? 0x40 : 0;
    mapChr2k1k(false, (banks[0] & mask) >> 1, (banks[1] & mask) >> 1,
               {(banks[2] & mask) | upper, (banks[3] & mask) | upper, (banks[4] & mask) | upper,
                (banks[5] & mask) | upper});
}

} // namespace sim
