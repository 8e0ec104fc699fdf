#include "sim/boards/jaleco/j87.h"

#include <algorithm>

namespace sim
{

J87::J87(const InesImage &image, const BoardOptions &options, bool prgBanks)
    : BoardBase(image, options, {}), prgBanks(prgBanks)
{
}

void J87::resetRegisters()
{
    latch = prgBanks ? static_cast<uint8_t>(std::min(prgBankCount(0x8000) - 1, 3) << 4) : 0;
}

void J87::writeLow(uint16_t address, uint8_t value)
{
    if (address >= 0x6000)
        latch = value;
}

void J87::remap()
{
    if (prgBanks) {
        mapPrg(0x8000, 0x8000, (latch >> 4) & 3);
        mapChr(0x0000, 0x2000, latch & 0x0F);
        return;
    }
    mapPrg(0x8000, 0x8000, 0);
    mapChr(0x0000, 0x2000, ((latch & 1) << 1) | ((latch >> 1) & 1));
}

} // namespace sim
