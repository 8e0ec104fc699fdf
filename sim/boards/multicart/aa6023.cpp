#include "sim/boards/multicart/aa6023.h"

namespace sim
{

void Aa6023::resetRegisters()
{
    Mmc3::resetRegisters();
    // The lock outlasts the dumper's init: only the console's reset clears it.
    if (fromDeviceInit() && (regs[3] & 0x80))
        return;
    for (uint8_t &reg : regs)
        reg = 0;
}

void Aa6023::writeLow(uint16_t address, uint8_t value)
{
    const int index = address & 7;
    if ((address & 0xF000) != base || index > 5)
        return;
    if ((regs[3] & 0x80) && index != 2)
        return;
    regs[index] = value;
}

int Aa6023::boardPrgBank(int chipBank, int) const
{
    const int offset = (regs[0] & 7) << 4 | (regs[1] & 0x10) << 3 | (regs[1] & 0x04) << 6 |
                       (regs[1] & 0x08) << 6 | (regs[0] & 0x30) << 6;
    int fromChip = 0x0F;
    if (!(regs[0] & 0x40))
        fromChip |= 0x10;
    if (!(regs[1] & 0x80))
        fromChip |= 0x20;
    if (regs[1] & 0x40)
        fromChip |= 0x40;
    if (regs[1] & 0x20)
        fromChip |= 0x80;
    return (chipBank & fromChip) | (offset & ~fromChip);
}

uint32_t Aa6023::chrBankOffset(int value, uint16_t address) const
{
    int bank = value & 0xFF;
    if (regs[0] & 0x80)
        bank = (bank & 0x7F) | (regs[0] & 0x08) << 4;
    return chrWindow(bank | (regs[0] & 0x30) << 4, 0x400, address);
}

} // namespace sim
