#include "sim/boards/jaleco/jf13.h"

#include <algorithm>

namespace sim
{

Jf13::Jf13(const InesImage &image, const BoardOptions &options) : BoardBase(image, options, {}) {}

void Jf13::resetRegisters()
{
    latch = static_cast<uint8_t>(std::min(prgBankCount(0x8000) - 1, 3) << 4);
}

void Jf13::writeLow(uint16_t address, uint8_t value)
{
    if ((address & 0x7000) == 0x6000)
        latch = value;
}

} // namespace sim
