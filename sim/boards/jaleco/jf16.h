#pragma once
// Mapper 78: a latch at $8000-$FFFF [CCCC MPPP]: PPP the 16K PRG bank at $8000 ($C000 shows the
// last bank), CCCC the 8K CHR bank, M the nametables. AND bus conflicts. Two boards differ in M:
//   78.1, Jaleco JF-16 (Uchuusen: Cosmo Carrier): the one-screen page, 0 = 1A, 1 = 1B;
//   78.3, Irem's Holy Diver board: 0 = HM, 1 = VM.
// An iNES 1 header sets its four-screen bit for Holy Diver and leaves it clear for Cosmo Carrier,
// so that bit picks the board there. Power-on: latch 0.
#include "sim/boards/boardbase.h"

namespace sim
{

class Jf16 : public BoardBase
{
  public:
    Jf16(const InesImage &image, const BoardOptions &options);

  protected:
    void resetRegisters() override { writeRegister(0x8000, 0); }
    void writeRegister(uint16_t address, uint8_t value) override;
    void remap() override
    {
        mapPrg(0x8000, 0x4000, latch & 0x07);
        mapPrg(0xC000, 0x4000, -1);
        mapChr(0x0000, 0x2000, latch >> 4);
    }

  private:
    bool holyDiver;
    uint8_t latch = 0;
};

} // namespace sim
