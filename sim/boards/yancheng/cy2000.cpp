#include "sim/boards/yancheng/cy2000.h"

namespace sim
{

namespace
{

constexpr uint32_t eepromSize = 512;

BoardBase::Traits traits()
{
    BoardBase::Traits traits;
    traits.chipRamSize = eepromSize;
    traits.headerRamInChip = true;
    traits.chipMemoryNonVolatile = true;
    return traits;
}

} // namespace

Cy2000::Cy2000(const InesImage &image, const BoardOptions &options)
    : BoardBase(image, options, traits()),
      eeprom(9, [this](uint32_t offset) -> uint8_t & { return chipRam(offset); })
{
}

void Cy2000::resetRegisters()
{
    registers.reset();
    eeprom.reset();
}

bool Cy2000::readLow(uint16_t address, uint8_t &value)
{
    if ((address & 0xFF00) != 0x5500)
        return false;
    value = eeprom.dataOut() ? 0x00 : 0x04;
    return true;
}

void Cy2000::writeLow(uint16_t address, uint8_t value)
{
    if ((address & 0xFF00) == 0x5200)
        eeprom.setLines(value & 0x10, value & 0x04, value & 0x01);
    else
        registers.write(address, value);
}

void Cy2000::remap()
{
    const uint8_t value = registers[0];
    const int outer16k = (registers[1] & 3) << 5;
    if (value & 0x10) {
        mapPrg(0x8000, 0x8000, outer16k >> 1 | (value & 0x0F));
        setMirroring(registers[2] & 0x80 ? Mirroring::Vertical : Mirroring::Horizontal);
        return;
    }
    mapPrg(0x8000, 0x4000, outer16k | (value & 0x20) >> 1 | (value & 0x0F));
    mapPrg(0xC000, 0x4000, outer16k | (value & 0x40 ? 0x1C | (value & 1) << 1 : 0x1F));
    setMirroring(Mirroring::Vertical);
}

} // namespace sim
