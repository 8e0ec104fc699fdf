#pragma once
// Mappers 80 and 207: Taito X1-005. Registers at $7EF0-$7EFF (A7 is not decoded, so $7E70-$7E7F
// repeat them):
//   $7EF0 / $7EF1: 2K CHR banks for $0000 / $0800, in 1K units (bit 0 ignored).
//   $7EF2-$7EF5: 1K CHR banks for $1000-$1C00.
//   $7EF6/$7EF7 [.... ...M] (80): 0 = HM, 1 = VM.
//   $7EF8/$7EF9: $A3 enables the chip's 128 bytes of RAM at $7F00-$7FFF (repeated every 128).
//   $7EFA/$7EFB, $7EFC/$7EFD, $7EFE/$7EFF: 8K PRG at $8000 / $A000 / $C000; $E000 the last bank.
//   207: bit 7 of $7EF0 / $7EF1 is the CIRAM page of the upper / lower nametables, $7EF6 does
//   nothing, and the CHR banks have 7 bits.
// The chip RAM is the save memory when the header has a battery. Power-on, where the chip is
// undefined: every register 0, RAM locked.
#include "sim/boards/boardbase.h"

#include <array>

namespace sim
{

class X1005 : public BoardBase
{
  public:
    X1005(const InesImage &image, const BoardOptions &options, bool nametablesFromChr);
    Mirroring mirroring() const override;
    int ciramPage(uint16_t ppuAddress) const override;

  protected:
    void resetRegisters() override;
    void writeRegister(uint16_t, uint8_t) override {}
    bool readLow(uint16_t address, uint8_t &value) override;
    void writeLow(uint16_t address, uint8_t value) override;
    void remap() override;

  private:
    bool ramUnlocked() const { return ramKey == 0xA3; }

    bool nametablesFromChr;
    std::array<uint8_t, 6> chr{};
    std::array<uint8_t, 3> prg{};
    uint8_t ramKey = 0;
};

} // namespace sim
