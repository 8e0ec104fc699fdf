#pragma once
// Mapper 2: a latch at $8000-$FFFF selects the 16K bank at $8000; $C000 shows the last bank.
// All 8 latch bits count. AND bus conflicts unless the NES 2.0 submapper is 1. Power-on: bank 0.
// Mapper 180 (Crazy Climber's board) ANDs where UNROM ORs: $8000 shows the first bank and the
// latch selects the one at $C000; its latch powers up random, here showing the last bank.
// The flash version carries the narrow-decoder chip: $5555 and $2AAA lie in banks of different
// parity, and a program sequence cannot switch banks between its cycles.
#include "sim/boards/boardbase.h"

namespace sim
{

class Uxrom : public BoardBase
{
  public:
    Uxrom(const InesImage &image, const BoardOptions &options, bool fixedFirst = false);

  protected:
    void resetRegisters() override
    {
        latch = fixedFirst ? static_cast<uint8_t>(prgBankCount(0x4000) - 1) : 0;
    }
    void writeRegister(uint16_t, uint8_t value) override { latch = value; }
    uint32_t prgOffset(uint16_t address) const override
    {
        const bool switched = (address < 0xC000) != fixedFirst;
        return prgWindow(switched ? latch : fixedFirst ? 0 : -1, 0x4000, address);
    }

  private:
    bool fixedFirst;
    uint8_t latch = 0;
};

} // namespace sim
