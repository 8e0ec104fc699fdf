#pragma once
// Mapper 91, J.Y. Company JY830623C and EJ-006-1: $6000-$6003 the 2K CHR banks at $0000-$1800,
// $7000-$7001 the 8K PRG banks at $8000/$A000; $C000-$FFFF show the last 16K. Submapper 0 decodes
// A12-A15 and A0-A1 (mask $F003) and has hard-wired mirroring; submapper 1 decodes A2 too (mask
// $F007) and picks HM with $6004, VM with $6005. The IRQ registers drive nothing here.
// Submapper 0 (whose YY840238C multicarts reach 512K of PRG and 1 MiB of CHR) has an outer bank
// register at $8000-$9FFF that takes its bits from the address: A2-A1 the 128K PRG bank (PRG
// A18-A17, the fixed bank included), A0 the 512K CHR bank (CHR A19); its decoding and power-on
// state are not documented: here any write there takes A2-A0, and it powers up with all three set,
// so that $E000 shows the last bank. The other registers power up at 0.
#include "sim/boards/boardbase.h"

#include <array>

namespace sim
{

class Jy830623c : public BoardBase
{
  public:
    Jy830623c(const InesImage &image, const BoardOptions &options);

  protected:
    void resetRegisters() override;
    void writeRegister(uint16_t address, uint8_t value) override;
    void writeLow(uint16_t address, uint8_t value) override;
    void remap() override;
    bool ramReadable() const override { return false; }

  private:
    bool selectableMirroring;
    std::array<uint8_t, 4> chrBanks{};
    std::array<uint8_t, 2> prgBanks{};
    uint8_t outer = 7;
};

} // namespace sim
