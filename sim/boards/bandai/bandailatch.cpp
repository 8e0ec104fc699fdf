#include "sim/boards/bandai/bandailatch.h"

namespace sim
{

BandaiLatch::BandaiLatch(const InesImage &image, const BoardOptions &options, bool oneScreen)
    : BoardBase(image, options, {false, true}), oneScreen(oneScreen)
{
}

void BandaiLatch::writeRegister(uint16_t, uint8_t value)
{
    latch = value;
    if (oneScreen)
        setMirroring(value & 0x80 ? Mirroring::OneScreenB : Mirroring::OneScreenA);
}

void BandaiLatch::remap()
{
    mapPrg(0x8000, 0x4000, (latch >> 4) & (oneScreen ? 0x07 : 0x0F));
    mapPrg(0xC000, 0x4000, -1);
    mapChr(0x0000, 0x2000, latch & 0x0F);
}

} // namespace sim
