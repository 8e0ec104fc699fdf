#include "sim/boards/mmc3.h"

namespace sim {

Mmc3::Mmc3(const InesImage &image, const BoardOptions &options)
    : BoardBase(image, options, {true, false, FlashChip::Decoder::Wide})
{
}

void Mmc3::resetRegisters()
{
    bankSelect = 0;
    banks = {0, 2, 4, 5, 6, 7, 0, 1};
    ramControl = 0;
    setMirroring(Mirroring::Vertical);
}

void Mmc3::writeRegister(uint16_t address, uint8_t value)
{
    switch (address & 0xE001) {
    case 0x8000:
        bankSelect = value;
        break;
    case 0x8001:
        banks[bankSelect & 7] = value;
        break;
    case 0xA000:
        setMirroring(value & 1 ? Mirroring::Horizontal : Mirroring::Vertical);
        break;
    case 0xA001:
        ramControl = value;
        break;
    default:
        break;
    }
}

// Bank select bit 6 swaps R6 at $8000 with the fixed second-last bank at $C000.
uint32_t Mmc3::prgOffset(uint16_t address) const
{
    const bool swapped = bankSelect & 0x40;
    const int r6 = banks[6] & 0x3F;
    int bank = -1;
    switch ((address >> 13) & 3) {
    case 0:
        bank = swapped ? -2 : r6;
        break;
    case 1:
        bank = banks[7] & 0x3F;
        break;
    case 2:
        bank = swapped ? r6 : -2;
        break;
    default:
        break;
    }
    return prgWindow(bank, 0x2000, address);
}

// Bank select bit 7 swaps the 2K pair ($0000) with the 1K quartet ($1000).
uint32_t Mmc3::chrOffset(uint16_t address) const
{
    const uint16_t inner = (bankSelect & 0x80) ? address ^ 0x1000 : address;
    if (inner < 0x1000) {
        const int pair = banks[inner >> 11] & 0xFE;
        return chrWindow(pair | ((inner >> 10) & 1), 0x400, address);
    }
    return chrWindow(banks[2 + ((inner - 0x1000) >> 10)], 0x400, address);
}

} // namespace sim
