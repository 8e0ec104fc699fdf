#include "sim/boards/cne/cneshlz.h"

namespace sim
{

CneShlz::CneShlz(const InesImage &image, const BoardOptions &options)
    : BoardBase(image, options, {true, false}), mask(image.submapper == 1 ? 0xE100 : 0xE800),
      match(image.submapper == 1 ? 0x4100 : 0x4800)
{
}

void CneShlz::writeLow(uint16_t address, uint8_t value)
{
    if ((address & mask) == match)
        latch = value;
}

void CneShlz::remap()
{
    mapPrg(0x8000, 0x8000, latch >> 4);
    mapChr(0x0000, 0x2000, latch & 0x0F);
}

} // namespace sim
