#include "sim/boards/waixing/fs309.h"

namespace sim
{

namespace
{

Mmc3::Traits traits()
{
    BoardBase::Traits traits = Mmc3::mmc3Traits();
    traits.chipRamSize = 0x1000;
    return traits;
}

bool inLowRam(uint16_t address)
{
    return address >= 0x5000 && address < 0x6000;
}

} // namespace

Fs309::Fs309(const InesImage &image, const BoardOptions &options) : Mmc3(image, options, Clone{traits(), 7})
{
}

bool Fs309::readLow(uint16_t address, uint8_t &value)
{
    if (!inLowRam(address))
        return false;
    value = chipRam(address & 0x0FFF);
    return true;
}

void Fs309::writeLow(uint16_t address, uint8_t value)
{
    if (inLowRam(address))
        chipRam(address & 0x0FFF) = value;
}

} // namespace sim
