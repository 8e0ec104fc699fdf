#pragma once
// Mapper 79: AVE NINA-003 and NINA-006. A latch decoded by A14, A13 and A8 (mask $E100), so at
// $4100-$41FF and every other $200 bytes up to $5FFF: [.... PCCC], P the 32K PRG bank, CCC the 8K
// CHR bank. It sits below the ROM, so there are no bus conflicts. The latch powers up random;
// here it shows the last 32K bank and CHR bank 0.
#include "sim/boards/boardbase.h"

namespace sim
{

class Nina03 : public BoardBase
{
  public:
    Nina03(const InesImage &image, const BoardOptions &options) : BoardBase(image, options, {}) {}

  protected:
    void resetRegisters() override { latch = prgBankCount(0x8000) > 1 ? 0x08 : 0x00; }
    void writeRegister(uint16_t, uint8_t) override {}
    void writeLow(uint16_t address, uint8_t value) override
    {
        if ((address & 0xE100) == 0x4100)
            latch = value;
    }
    void remap() override
    {
        mapPrg(0x8000, 0x8000, (latch >> 3) & 1);
        mapChr(0x0000, 0x2000, latch & 7);
    }

  private:
    uint8_t latch = 0;
};

} // namespace sim
