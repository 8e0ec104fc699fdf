#include "sim/boards/irem/lrog017.h"

#include <algorithm>

namespace sim
{

namespace
{

BoardBase::Traits traits()
{
    BoardBase::Traits traits;
    traits.busConflicts = true;
    traits.extraChrRam = 0x2000;
    traits.fourScreenBitIsVariant = true;
    return traits;
}

// The board RAM holds the nametables in its first 2K and CHR $0800-$1FFF above them.
constexpr uint16_t ownNametablesEnd = 0x2800;

} // namespace

Lrog017::Lrog017(const InesImage &image, const BoardOptions &options) : BoardBase(image, options, traits()) {}

void Lrog017::resetRegisters()
{
    latch = static_cast<uint8_t>(std::min(prgBankCount(0x8000) - 1, 15));
}

int Lrog017::ciramPage(uint16_t ppuAddress) const
{
    const uint16_t address = ppuAddress & 0x2FFF;
    if ((ppuAddress & 0x3FFF) < 0x2000 || address < ownNametablesEnd)
        return -1;
    return (address >> 10) & 1;
}

uint32_t Lrog017::chrOffset(uint16_t address) const
{
    if (address < 0x0800)
        return chrWindow(latch >> 4, 0x800, address);
    return chrRamOffset(address);
}

bool Lrog017::readNametable(uint16_t address, uint8_t &value)
{
    if (address >= ownNametablesEnd)
        return false;
    value = chrByte(chrRamOffset(address & 0x07FF));
    return true;
}

bool Lrog017::writeNametable(uint16_t address, uint8_t value)
{
    if (address >= ownNametablesEnd)
        return false;
    writeChrByte(chrRamOffset(address & 0x07FF), value);
    return true;
}

} // namespace sim
