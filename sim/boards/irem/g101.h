#pragma once
// Mapper 32: Irem G-101. Registers by A15-A12 ($B000 also by A2-A0):
//   $8000 [...P PPPP]: 8K PRG at $8000, or at $C000 in PRG mode 1.   $A000: 8K PRG at $A000.
//   $9000 [.... ..PM]: P the PRG mode; M 0 = VM, 1 = HM.
//   $B000-$B007: 1K CHR banks for $0000-$1C00.
// $E000 shows the last bank, $C000 (mode 1: $8000) the second-last. NES 2.0 submapper 1 (Major
// League) wires one-screen mirroring and leaves $9000 unconnected. Power-on, where the chip is
// undefined: every register 0.
#include "sim/boards/boardbase.h"

#include <array>

namespace sim
{

class G101 : public BoardBase
{
  public:
    G101(const InesImage &image, const BoardOptions &options);

  protected:
    void resetRegisters() override;
    void writeRegister(uint16_t address, uint8_t value) override;
    void remap() override;

  private:
    bool majorLeague;
    std::array<uint8_t, 2> prg{};
    std::array<uint8_t, 8> chr{};
    uint8_t control = 0;
};

} // namespace sim
