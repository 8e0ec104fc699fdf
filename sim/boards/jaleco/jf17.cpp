#include "sim/boards/jaleco/jf17.h"

namespace sim
{

Jf17::Jf17(const InesImage &image, const BoardOptions &options, bool fixedFirst)
    : BoardBase(image, options, {false, true}), fixedFirst(fixedFirst)
{
}

void Jf17::resetRegisters()
{
    control = 0;
    chrBank = 0;
    prgBank = fixedFirst ? static_cast<uint8_t>(prgBankCount(0x4000) - 1) : 0;
}

void Jf17::writeRegister(uint16_t, uint8_t value)
{
    const auto rising = static_cast<uint8_t>(value & ~control);
    if (rising & 0x80)
        prgBank = value & (fixedFirst ? 0x0F : 0x07);
    if (rising & 0x40)
        chrBank = value & 0x0F;
    control = value;
}

void Jf17::remap()
{
    mapPrg(0x8000, 0x4000, fixedFirst ? 0 : prgBank);
    mapPrg(0xC000, 0x4000, fixedFirst ? prgBank : -1);
    mapChr(0x0000, 0x2000, chrBank);
}

} // namespace sim
