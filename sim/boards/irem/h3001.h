#pragma once
// Mapper 65: Irem H3001. Registers by A15-A12 and A2-A0:
//   $8000: 8K PRG at $8000, or at $C000 when $9000 bit 7 is set.   $A000: 8K PRG at $A000.
//   $9000 [P... ....]: PRG layout.   $9001 [MM.. ....]: 00 = VM, 10 = HM, x1 = 1A.
//   $9003-$9006: IRQ, nothing to drive here.   $B000-$B007: 1K CHR banks for $0000-$1C00.
// $E000 shows the last bank, $C000 (with bit 7: $8000) the second-last.
// Power-on: $8000 = 0 and $A000 = 1, as the chip starts (games rely on it); the rest 0.
#include "sim/boards/boardbase.h"

#include <array>

namespace sim
{

class H3001 : public BoardBase
{
  public:
    H3001(const InesImage &image, const BoardOptions &options) : BoardBase(image, options, {}) {}

  protected:
    void resetRegisters() override;
    void writeRegister(uint16_t address, uint8_t value) override;
    void remap() override;

  private:
    std::array<uint8_t, 2> prg{};
    std::array<uint8_t, 8> chr{};
    uint8_t layout = 0;
};

} // namespace sim
