#pragma once
// Mappers 33 (Taito TC0190) and 48 (TC0690). Registers by A14-A13 and A1-A0:
//   $8000 [.MPP PPPP]: 8K PRG at $8000 (33: M the mirroring, 0 = VM, 1 = HM).  $8001: 8K at $A000.
//   $8002 / $8003: 2K CHR banks for $0000 / $0800, counted in 2K.
//   $A000-$A003: 1K CHR banks for $1000-$1C00.
//   48 only: $C000-$C003 IRQ (nothing to drive here); $E000 [.M.. ....] mirroring, 0 = VM, 1 = HM.
// The TC0190 does not decode A14, so $C000-$FFFF repeat its registers. $C000 shows the
// second-last bank, $E000 the last. No RAM. Power-on, where the chips are undefined: every
// register 0, VM.
#include "sim/boards/boardbase.h"

#include <array>

namespace sim
{

class Tc0190 : public BoardBase
{
  public:
    Tc0190(const InesImage &image, const BoardOptions &options, bool tc0690);

  protected:
    void resetRegisters() override;
    void writeRegister(uint16_t address, uint8_t value) override;
    void remap() override;

  private:
    bool tc0690;
    std::array<uint8_t, 2> prg{};
    std::array<uint8_t, 6> chr{};
};

} // namespace sim
