#pragma once
// Mapper 28: Action 53. $5000-$5FFF [S... ...R] selects the register that writes to $8000-$FFFF
// load (no bus conflicts):
//   $00 [...M ..CC]: CC the 8K CHR RAM bank.   $01 [...M PPPP]: the inner PRG bank.
//     In the one-screen modes M sets the page (as AxROM's latch does).
//   $80 [..SS PPMM]: MM 0 = 1A, 1 = 1B, 2 = VM, 3 = HM; PP the PRG mode: 0/1 32K banks, 2 the
//     first 16K of the outer bank fixed at $8000 and the inner bank at $C000, 3 the inner bank at
//     $8000 and the last 16K of the outer bank at $C000; SS the outer bank size, 32K << SS.
//   $81: the outer bank, in 32K units (all 8 bits, up to 8M).
// The inner bank replaces the low bits of the outer bank that the size leaves to it: SS bits in
// 32K mode, SS + 1 bits of a 16K bank number in the UNROM-like modes.
// CHR is 32K of RAM. Power-on: mode $00 (32K), outer bank $FF (the last 32K), the rest 0.
#include "sim/boards/boardbase.h"

namespace sim
{

class Action53 : public BoardBase
{
  public:
    Action53(const InesImage &image, const BoardOptions &options);

  protected:
    void resetRegisters() override;
    void writeRegister(uint16_t address, uint8_t value) override;
    void writeLow(uint16_t address, uint8_t value) override;
    void remap() override;

  private:
    void setMirroringMode(int mode);

    uint8_t select = 0;
    uint8_t chrBank = 0;
    uint8_t inner = 0;
    uint8_t mode = 0;
    uint8_t outer = 0;
};

} // namespace sim
