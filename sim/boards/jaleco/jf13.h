#pragma once
// Mapper 86: Jaleco JF-13. Registers in $6000-$7FFF, decoded by A13-A12 while /ROMSEL is high, so
// that writes to $E000-$FFFF reach them as well:
//   $6000 [.CPP ..CC]: PP the 32K PRG bank, C and CC the 8K CHR bank (C its bit 2).
//   $7000: the speech chip, nothing to drive here.
// No bus conflicts, no RAM. Power-on, where the latch is undefined: the last 32K bank, CHR bank 0.
#include "sim/boards/boardbase.h"

namespace sim
{

class Jf13 : public BoardBase
{
  public:
    Jf13(const InesImage &image, const BoardOptions &options);

  protected:
    void resetRegisters() override;
    void writeRegister(uint16_t address, uint8_t value) override { writeLow(address, value); }
    void writeLow(uint16_t address, uint8_t value) override;
    void remap() override
    {
        mapPrg(0x8000, 0x8000, (latch >> 4) & 3);
        mapChr(0x0000, 0x2000, ((latch >> 4) & 4) | (latch & 3));
    }

  private:
    uint8_t latch = 0;
};

} // namespace sim
