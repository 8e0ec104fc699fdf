#pragma once
// Mapper 2: a latch at $8000-$FFFF selects the 16K bank at $8000; $C000 shows the last bank.
// All 8 latch bits count. AND bus conflicts unless the NES 2.0 submapper is 1. Power-on: bank 0.
// The flash version carries the narrow-decoder chip: $5555 and $2AAA lie in banks of different
// parity, and a program sequence cannot switch banks between its cycles.
#include "sim/boards/boardbase.h"

namespace sim {

class Uxrom : public BoardBase {
public:
    Uxrom(const InesImage &image, const BoardOptions &options);

protected:
    void resetRegisters() override { latch = 0; }
    void writeRegister(uint16_t, uint8_t value) override { latch = value; }
    uint32_t prgOffset(uint16_t address) const override
    {
        return prgWindow(address < 0xC000 ? latch : -1, 0x4000, address);
    }

private:
    uint8_t latch = 0;
};

} // namespace sim
