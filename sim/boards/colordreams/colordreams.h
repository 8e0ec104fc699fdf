#pragma once
// Mapper 11: Color Dreams. A latch at $8000-$FFFF [CCCC LLPP]: PP the 32K PRG bank, CCCC the 8K
// CHR bank, LL the lockout defeat (nothing here). AND bus conflicts. The latch powers up random;
// here it shows the last 32K bank and CHR bank 0.
#include "sim/boards/boardbase.h"

namespace sim
{

class ColorDreams : public BoardBase
{
  public:
    ColorDreams(const InesImage &image, const BoardOptions &options)
        : BoardBase(image, options, {false, true})
    {
    }

  protected:
    void resetRegisters() override;
    void writeRegister(uint16_t, uint8_t value) override { latch = value; }
    void remap() override
    {
        mapPrg(0x8000, 0x8000, latch & 3);
        mapChr(0x0000, 0x2000, latch >> 4);
    }

  private:
    uint8_t latch = 0;
};

} // namespace sim
