#include "sim/boards/cony/cony.h"

namespace sim
{

namespace
{

int submapperOf(const InesImage &image)
{
    if (image.nes2)
        return image.submapper;
    if (image.chr.size() == 0x80000)
        return 1;
    return image.chr.size() == 0x100000 ? 2 : 0;
}

} // namespace

Cony::Cony(const InesImage &image, const BoardOptions &options)
    : BoardBase(image, options, {}), submapper(submapperOf(image))
{
}

void Cony::resetRegisters()
{
    outer = 0x30;
    mode = 0;
    prgBanks = {};
    chrBanks = {};
    scratch = {};
}

void Cony::writeRegister(uint16_t address, uint8_t value)
{
    if ((address & 0x8300) == 0x8000)
        outer = value;
    else if ((address & 0x8300) == 0x8100)
        mode = value;
    else if ((address & 0x8310) == 0x8300)
        prgBanks[address & 3] = value;
    else if ((address & 0x8318) == 0x8310)
        chrBanks[address & 7] = value;
}

bool Cony::readLow(uint16_t address, uint8_t &value)
{
    if (address < 0x6000 && (address & 0xDF00) == 0x5000) {
        value = 0x00;
        return true;
    }
    if (address >= 0x5100 && address < 0x6000) {
        value = scratch[address & 3];
        return true;
    }
    if (address >= 0x6000 && submapper != 2 && (mode & 0x20)) {
        value = prgByte(prgWindow(prgBanks[3], 0x2000, address));
        return true;
    }
    return false;
}

void Cony::writeLow(uint16_t address, uint8_t value)
{
    if (address >= 0x5100 && address < 0x6000)
        scratch[address & 3] = value;
}

void Cony::remap()
{
    const int outerBank = submapper == 2 ? (outer >> 4) & 3 : 0;
    remapPrg(outerBank * 16);
    remapChr(outerBank * 256);
    static const Mirroring wirings[] = {Mirroring::Vertical, Mirroring::Horizontal, Mirroring::OneScreenA,
                                        Mirroring::OneScreenB};
    setMirroring(wirings[mode & 3]);
}

void Cony::remapPrg(int outer16k)
{
    const int inner = submapper == 2 ? 0x1F : 0xFF; // 8K banks within the outer bank
    switch ((mode >> 3) & 3) {
    case 0:
        mapPrg(0x8000, 0x4000, outer16k + (outer & 0x0F));
        mapPrg(0xC000, 0x4000, outer16k + (submapper == 2 ? 15 : -1));
        break;
    case 1:
        mapPrg(0x8000, 0x8000, outer16k / 2 + ((outer & 0x0F) >> 1));
        break;
    default:
        for (int i = 0; i < 3; ++i)
            mapPrg(static_cast<uint16_t>(0x8000 + i * 0x2000), 0x2000, outer16k * 2 + (prgBanks[i] & inner));
        mapPrg(0xE000, 0x2000, submapper == 2 ? outer16k * 2 + 31 : -1);
        break;
    }
}

void Cony::remapChr(int outer1k)
{
    if (submapper != 1) {
        for (int i = 0; i < 8; ++i)
            mapChr(static_cast<uint16_t>(i * 0x400), 0x400, outer1k + chrBanks[static_cast<size_t>(i)]);
        return;
    }
    const size_t registers[] = {0, 1, 6, 7};
    for (int i = 0; i < 4; ++i)
        mapChr(static_cast<uint16_t>(i * 0x800), 0x800, chrBanks[registers[i]]);
}

uint32_t Cony::ramOffset(uint16_t address) const
{
    return static_cast<uint32_t>(outer >> 6) * 0x2000 + (address & 0x1FFF);
}

} // namespace sim
