#pragma once
// Mapper 18: Jaleco SS88006. Only D3-D0 reach the chip, so every bank number is written as two
// nybbles, the low one at the even address and the high one at the odd address after it.
// Registers by A15-A12, A1 and A0 (mask $F003):
//   $8000/1, $8002/3, $9000/1: 8K PRG at $8000, $A000, $C000; $E000 shows the last bank.
//   $9002 [.... ..WR]: R enables the PRG-RAM at $6000, W lets writes through.
//   $A000/1 ... $D002/3: eight 1K CHR banks for $0000-$1C00, in that order.
//   $F002 [.... ..MM]: 0 = HM, 1 = VM, 2 = 1A, 3 = 1B.   $E000-$F001: IRQ; $F003: speech.
// Power-on, where the chip is undefined: every register 0, PRG-RAM disabled.
#include "sim/boards/boardbase.h"

#include <array>

namespace sim
{

class Ss88006 : public BoardBase
{
  public:
    Ss88006(const InesImage &image, const BoardOptions &options);

  protected:
    void resetRegisters() override;
    void writeRegister(uint16_t address, uint8_t value) override;
    void remap() override;
    bool ramReadable() const override { return ramControl & 1; }
    bool ramWritable() const override { return (ramControl & 3) == 3; }

  private:
    std::array<uint8_t, 3> prg{};
    std::array<uint8_t, 8> chr{};
    uint8_t ramControl = 0;
};

} // namespace sim
