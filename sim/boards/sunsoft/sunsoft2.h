#pragma once
// Mappers 89 and 93: the Sunsoft-2 chip, a latch at $8000-$FFFF; $C000 shows the last 16K bank.
// AND bus conflicts.
//   89 (Sunsoft-3 board) [CPPP MCCC]: PPP the 16K PRG bank at $8000, C and CCC the 8K CHR bank
//     (C its bit 3), M the one-screen page.
//   93 (Sunsoft-3R board) [.PPP ...E]: PPP the 16K PRG bank; CHR is RAM, enabled by E (when E is
//     0 the RAM ignores writes and reads float).
// Power-on, where the latch is undefined: 0.
#include "sim/boards/boardbase.h"

namespace sim
{

class Sunsoft2 : public BoardBase
{
  public:
    Sunsoft2(const InesImage &image, const BoardOptions &options, bool chrRom);

  protected:
    void resetRegisters() override { writeRegister(0x8000, 0); }
    void writeRegister(uint16_t address, uint8_t value) override;
    void remap() override;
    uint32_t chrOffset(uint16_t address) const override;

  private:
    bool chrRom;
    uint8_t latch = 0;
};

} // namespace sim
