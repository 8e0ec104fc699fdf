#pragma once
// Mapper 184: Sunsoft-1. A latch in $6000-$7FFF [.HHH .LLL]: LLL the 4K CHR bank at $0000, HHH the
// one at $1000, whose CHR A14 the board holds high (banks 4-7). PRG is fixed. No RAM.
// Power-on, where the latch is undefined: 0.
#include "sim/boards/boardbase.h"

namespace sim
{

class Sunsoft1 : public BoardBase
{
  public:
    Sunsoft1(const InesImage &image, const BoardOptions &options) : BoardBase(image, options, {}) {}

  protected:
    void resetRegisters() override { latch = 0; }
    void writeRegister(uint16_t, uint8_t) override {}
    void writeLow(uint16_t address, uint8_t value) override
    {
        if (address >= 0x6000)
            latch = value;
    }
    void remap() override
    {
        mapPrg(0x8000, 0x8000, 0);
        mapChr(0x0000, 0x1000, latch & 0x07);
        mapChr(0x1000, 0x1000, ((latch >> 4) & 0x07) | 0x04);
    }

  private:
    uint8_t latch = 0;
};

} // namespace sim
