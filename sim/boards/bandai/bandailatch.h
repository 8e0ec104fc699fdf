#pragma once
// Mappers 70 and 152: Bandai's discrete boards. A latch at $8000-$FFFF selects the 16K PRG bank
// at $8000 ($C000 shows the last bank) and the 8K CHR bank:
//   70 [PPPP CCCC], mirroring wired on the board;  152 [MPPP CCCC], M the one-screen page.
// AND bus conflicts. Power-on: bank 0 (152: page A).
#include "sim/boards/boardbase.h"

namespace sim
{

class BandaiLatch : public BoardBase
{
  public:
    BandaiLatch(const InesImage &image, const BoardOptions &options, bool oneScreen);

  protected:
    void resetRegisters() override { writeRegister(0x8000, 0); }
    void writeRegister(uint16_t address, uint8_t value) override;
    void remap() override;

  private:
    bool oneScreen;
    uint8_t latch = 0;
};

} // namespace sim
