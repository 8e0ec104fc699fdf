#include "sim/boards/colordreams/colordreams.h"

#include <algorithm>

namespace sim
{

void ColorDreams::resetRegisters()
{
    latch = static_cast<uint8_t>(std::min(prgBankCount(0x8000) - 1, 3));
}

} // namespace sim
