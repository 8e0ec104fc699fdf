#include "sim/boards/waixing/twochipmmc3.h"

namespace sim
{

namespace
{

constexpr int firstChipBanks = 0x40;  // 512K in 8K banks
constexpr int secondChipLines = 0x0F; // 128K in 8K banks

bool inLowRam(uint16_t address)
{
    return address >= 0x5000 && address < 0x6000;
}

} // namespace

TwoChipMmc3::TwoChipMmc3(const InesImage &image, const BoardOptions &options)
    : Mmc3(image, options, Clone{Mmc3::mmc3Traits(), 7})
{
}

int TwoChipMmc3::boardPrgBank(int chipBank, int /*slot*/) const
{
    if (chipBank < firstChipBanks)
        return chipBank;
    return firstChipBanks + (chipBank & secondChipLines);
}

bool TwoChipMmc3::readLow(uint16_t address, uint8_t &value)
{
    if (!inLowRam(address))
        return false;
    value = lowRam[address & 0x0FFF];
    return true;
}

void TwoChipMmc3::writeLow(uint16_t address, uint8_t value)
{
    if (inLowRam(address))
        lowRam[address & 0x0FFF] = value;
}

} // namespace sim
