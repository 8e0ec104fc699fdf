#include "sim/boards/multicart/mmc3multicart.h"

namespace sim
{

void Mmc3Multicart::resetRegisters()
{
    Mmc3::resetRegisters();
    // 52's MMC3 clone powers up with its RAM enabled and writable, so a first write to $6000
    // reaches the outer bank register (and may lock it).
    if (variant == Variant::Mapper52)
        setRamControl(0x80);
    // A locked outer bank stays as it is until the console's reset.
    if (!(locked && fromDeviceInit()))
        clearOuter();
}

void Mmc3Multicart::clearOuter()
{
    for (uint8_t &reg : outer)
        reg = 0;
    if (variant == Variant::Mapper411) {
        outer[0] = 0x80;
        outer[1] = 0x82;
    }
    next = 0;
    locked = false;
}

void Mmc3Multicart::writeRegister(uint16_t address, uint8_t value)
{
    Mmc3::writeRegister(address, value);
    if (variant == Variant::Mapper44 && (address & 0xE001) == 0xA001)
        outer[0] = value & 7;
}

void Mmc3Multicart::writeLow(uint16_t address, uint8_t value)
{
    if (address < (variant == Variant::Mapper411 ? 0x5000 : 0x6000))
        return;
    switch (variant) {
    case Variant::Mapper45:
        writeGa23c(address, value);
        break;
    case Variant::Mapper52:
        if (!locked && ramWritable()) {
            outer[0] = value;
            locked = value & 0x80;
        }
        break;
    case Variant::Mapper205:
        outer[0] = value & 3;
        break;
    case Variant::Mapper348:
        if (ramWritable())
            outer[0] = value;
        break;
    case Variant::Mapper411:
        if ((address & 0xF000) == 0x5000)
            outer[address & 1] = value;
        break;
    case Variant::Mapper134:
        if (!locked && (address & 3) < 2) {
            outer[address & 1] = value;
            locked = outer[0] & 0x80;
        }
        break;
    default:
        break;
    }
}

void Mmc3Multicart::writeGa23c(uint16_t address, uint8_t value)
{
    if ((address & 0xF001) == 0x6001) {
        clearOuter();
        return;
    }
    if ((address & 0xF001) != 0x6000 || locked)
        return;
    outer[next] = value;
    next = (next + 1) & 3;
    locked = outer[3] & 0x40;
}

// The block bits above the MMC3's, in 8K banks.
int Mmc3Multicart::prgOuter(int chipBank, int slot) const
{
    const uint8_t *r = outer;
    switch (variant) {
    case Variant::Mapper44:
        return r[0] >= 6 ? (chipBank & 0x1F) | 0x60 : (chipBank & 0x0F) | r[0] << 4;
    case Variant::Mapper45:
        return (chipBank & (~r[3] & 0x3F)) | r[1] | (r[2] & 0xC0) << 2;
    case Variant::Mapper205:
        return (chipBank & (r[0] >= 2 ? 0x0F : 0x1F)) | r[0] << 4;
    case Variant::Mapper348:
        return (chipBank & 0x0F) | (r[0] & 0x0C) << 2;
    case Variant::Mapper411: {
        int bank = chipBank & 0x1F;
        if (r[0] & 0x40) {
            const int a14 = (r[0] & 0x02) ? slot >> 1 : r[0] & 1;
            bank = (slot & 1) | a14 << 1 | (r[0] >> 3 & 1) << 2 | (r[0] >> 2 & 1) << 3;
        }
        if (!(r[1] & 0x02))
            bank = (bank & 0x0F) | (r[1] >> 3 & 1) << 4;
        return bank | (r[1] >> 6 & 1) << 5;
    }
    case Variant::Mapper52: {
        const int mask = (r[0] & 0x08) ? 0x0F : 0x1F;
        return (chipBank & mask) | (((r[0] & 3) << 4 | (r[0] & 4) << 4) & ~mask);
    }
    default: {
        const int mask = (r[1] & 0x04) ? 0x0F : 0x1F;
        return (chipBank & mask) | (((r[1] & 3) << 4 | (r[0] & 0x10) << 2) & ~mask);
    }
    }
}

int Mmc3Multicart::boardPrgBank(int chipBank, int slot) const
{
    // 348's block 3: the MMC3 sees CPU A14 low, and PRG A14 follows CPU A14 through bit 1.
    if (variant == Variant::Mapper348 && (outer[0] & 0x0C) == 0x0C) {
        const int low = chipPrgBank(slot & 1);
        chipBank = slot < 2 ? low & 0xFD : low | 0x02;
    }
    return prgOuter(chipBank, slot);
}

// The block bits above the MMC3's, in 1K banks.
int Mmc3Multicart::chrOuter(int value) const
{
    const uint8_t *r = outer;
    switch (variant) {
    case Variant::Mapper44:
        return r[0] >= 6 ? (value & 0xFF) | 6 << 7 : (value & 0x7F) | r[0] << 7;
    case Variant::Mapper45: {
        const int size = r[2] & 0x0F;
        const int mask = size < 7 ? 0 : 0xFF >> (0x0F - size);
        return (value & mask) | r[0] | (r[2] & 0xF0) << 4;
    }
    case Variant::Mapper205:
        return (value & (r[0] >= 2 ? 0x7F : 0xFF)) | r[0] << 7;
    case Variant::Mapper348:
        return (value & 0x7F) | (r[0] & 0x0C) << 5;
    case Variant::Mapper411: {
        const int bank = (r[1] & 0x02) ? value & 0xFF : (value & 0x7F) | (r[1] >> 2 & 1) << 7;
        return bank | (r[0] >> 4 & 1) << 8;
    }
    case Variant::Mapper52: {
        const int mask = (r[0] & 0x40) ? 0x7F : 0xFF;
        return (value & mask) | (((r[0] & 0x30) << 3 | (r[0] & 4) << 7) & ~mask);
    }
    default: {
        const int mask = (r[1] & 0x40) ? 0x7F : 0xFF;
        return (value & mask) | (((r[1] & 0x30) << 3 | (r[0] & 0x20) << 4) & ~mask);
    }
    }
}

uint32_t Mmc3Multicart::chrBankOffset(int value, uint16_t address) const
{
    return chrWindow(chrOuter(value), 0x400, address);
}

} // namespace sim
