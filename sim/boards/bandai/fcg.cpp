#include "sim/boards/bandai/fcg.h"

namespace sim
{

namespace
{

constexpr int x24c01Size = 128;
constexpr int c24c02Size = 256;

BoardBase::Traits traitsFor(const Fcg::Variant &variant)
{
    BoardBase::Traits traits;
    traits.chipRamSize = static_cast<uint32_t>(variant.eepromSize);
    traits.headerRamInChip = true;
    traits.chipMemoryNonVolatile = true;
    return traits;
}

} // namespace

Fcg::Variant Fcg::variantOf(int mapper, const InesImage &image)
{
    if (mapper == 159 || (image.nes2 && image.submapper == 1))
        return {false, true, x24c01Size};
    const int nvram = image.nes2 ? image.prgNvramSize : (image.battery ? c24c02Size : 0);
    const int eeprom = nvram == 0 ? 0 : nvram <= x24c01Size ? x24c01Size : c24c02Size;
    if (image.nes2 && image.submapper == 4)
        return {true, false, 0};
    if (image.nes2 && image.submapper == 5)
        return {false, true, eeprom};
    return {true, true, eeprom};
}

Fcg::Fcg(const InesImage &image, const BoardOptions &options, Variant variant)
    : BoardBase(image, options, traitsFor(variant)), variant(variant)
{
    if (variant.eepromSize > 0)
        eeprom = std::make_unique<SerialEeprom>(
            variant.eepromSize == x24c01Size ? SerialEeprom::Kind::X24C01 : SerialEeprom::Kind::C24C02,
            [this](uint32_t offset) -> uint8_t & { return chipRam(offset); });
}

void Fcg::resetRegisters()
{
    chr = {};
    prg = 0;
    setMirroring(Mirroring::Vertical);
    if (eeprom)
        eeprom->reset();
}

void Fcg::writeRegister(uint16_t address, uint8_t value)
{
    if (variant.highRegisters)
        writeChip(address, value);
}

void Fcg::writeLow(uint16_t address, uint8_t value)
{
    if (variant.lowRegisters && address >= 0x6000)
        writeChip(address, value);
}

void Fcg::writeChip(uint16_t address, uint8_t value)
{
    static constexpr Mirroring wiring[] = {Mirroring::Vertical, Mirroring::Horizontal, Mirroring::OneScreenA,
                                           Mirroring::OneScreenB};
    const int reg = address & 0x0F;
    if (reg < 8)
        chr[static_cast<size_t>(reg)] = value;
    else if (reg == 8)
        prg = value & 0x0F;
    else if (reg == 9)
        setMirroring(wiring[value & 3]);
    else if (reg == 0x0D && eeprom && address >= 0x8000)
        eeprom->setLines(value & 0x20, (value & 0x80) || (value & 0x40));
}

// Only the EEPROM's data line drives the bus here (bit 4); the other bits float.
bool Fcg::readLow(uint16_t address, uint8_t &value)
{
    if (!eeprom || address < 0x6000)
        return false;
    value = eeprom->sda() ? 0xFF : 0xEF;
    return true;
}

void Fcg::remap()
{
    mapPrg(0x8000, 0x4000, prg);
    mapPrg(0xC000, 0x4000, -1);
    mapChr1k(chr);
}

} // namespace sim
