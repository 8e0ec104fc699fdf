#include "sim/boards/namco/namco163.h"

namespace sim
{

namespace
{

constexpr uint32_t chipRamLength = 128;

} // namespace

Namco163::Namco163(const InesImage &image, const BoardOptions &options)
    : BoardBase(image, options, {false, false, FlashChip::Decoder::Narrow, 0x2000, 0, chipRamLength}),
      verticalAtPowerOn(image.verticalMirroring)
{
}

void Namco163::resetRegisters()
{
    chr = {};
    prg = {};
    nametables = verticalAtPowerOn ? std::array<uint8_t, 4>{0xE0, 0xE1, 0xE0, 0xE1}
                                   : std::array<uint8_t, 4>{0xE0, 0xE0, 0xE1, 0xE1};
    port = 0;
    irq = {};
}

int Namco163::ciramPage(uint16_t ppuAddress) const
{
    const uint16_t address = ppuAddress & 0x3FFF;
    if (address < 0x2000)
        return -1;
    const uint8_t value = nametables[(address >> 10) & 3];
    return value >= 0xE0 ? value & 1 : -1;
}

void Namco163::writeRegister(uint16_t address, uint8_t value)
{
    const int reg = (address - 0x8000) >> 11;
    if (reg < 8)
        chr[static_cast<size_t>(reg)] = value;
    else if (reg < 12)
        nametables[static_cast<size_t>(reg - 8)] = value;
    else if (reg < 15)
        prg[static_cast<size_t>(reg - 12)] = value;
    else
        port = value;
}

uint8_t &Namco163::portByte()
{
    uint8_t &byte = chipRam(port & 0x7F);
    if (port & 0x80)
        port = static_cast<uint8_t>(0x80 | ((port + 1) & 0x7F));
    return byte;
}

bool Namco163::readLow(uint16_t address, uint8_t &value)
{
    if (address < 0x4800 || address >= 0x6000)
        return false;
    if (address < 0x5000)
        value = portByte();
    else
        value = irq[(address >> 11) & 1];
    return true;
}

void Namco163::writeLow(uint16_t address, uint8_t value)
{
    if (address >= 0x4800 && address < 0x5000)
        portByte() = value;
    else if (address >= 0x5000 && address < 0x6000)
        irq[(address >> 11) & 1] = value;
}

bool Namco163::ramWritable() const
{
    return (port & 0xF0) == 0x40;
}

uint32_t Namco163::chrOffset(uint16_t address) const
{
    const uint8_t value = chr[(address >> 10) & 7];
    const bool romAllowed = prg[1] & (address & 0x1000 ? 0x80 : 0x40);
    // CIRAM sits in the console: on a board without CHR RAM beside the ROM nothing answers here.
    if (value >= 0xE0 && !romAllowed)
        return chrRamOffset(address & 0x3FF);
    return BoardBase::chrOffset(address);
}

bool Namco163::readNametable(uint16_t address, uint8_t &value)
{
    const uint8_t bank = nametables[(address >> 10) & 3];
    if (bank >= 0xE0)
        return false;
    value = chrRomByte(chrWindow(bank, 0x400, address));
    return true;
}

void Namco163::remap()
{
    for (int i = 0; i < 3; ++i)
        mapPrg(static_cast<uint16_t>(0x8000 + i * 0x2000), 0x2000, prg[static_cast<size_t>(i)] & 0x3F);
    mapPrg(0xE000, 0x2000, -1);
    mapChr1k(chr);
}

} // namespace sim
