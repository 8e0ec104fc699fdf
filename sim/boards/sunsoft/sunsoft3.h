#pragma once
// Mapper 67: Sunsoft-3. Registers by A15-A11 (mask $F800):
//   $8800 / $9800 / $A800 / $B800: 2K CHR banks for $0000 / $0800 / $1000 / $1800.
//   $C800, $D800, $8000: IRQ, nothing to drive here.
//   $E800 [.... ..MM]: 0 = VM, 1 = HM, 2 = 1A, 3 = 1B.
//   $F800 [...X PPPP]: 16K PRG at $8000; $C000 shows the last bank.
// Power-on, where the chip is undefined: every register 0.
#include "sim/boards/boardbase.h"

#include <array>

namespace sim
{

class Sunsoft3 : public BoardBase
{
  public:
    Sunsoft3(const InesImage &image, const BoardOptions &options) : BoardBase(image, options, {}) {}

  protected:
    void resetRegisters() override;
    void writeRegister(uint16_t address, uint8_t value) override;
    void remap() override;

  private:
    std::array<uint8_t, 4> chr{};
    uint8_t prg = 0;
};

} // namespace sim
