#pragma once
// Mapper 82: Taito X1-017. Registers at $7EF0-$7EFF:
//   $7EF0 / $7EF1: 2K CHR banks (1K units, bit 0 ignored); $7EF2-$7EF5: 1K CHR banks. They serve
//     $0000-$0FFF / $1000-$1FFF, or the other way round when C is set.
//   $7EF6 [.... ..CM]: C as above; M 0 = HM, 1 = VM.
//   $7EF7 = $CA, $7EF8 = $69, $7EF9 = $84 unlock the chip's RAM at $6000-$67FF, $6800-$6FFF and
//     $7000-$73FF (5K in all); any other value locks that part again.
//   $7EFA / $7EFB / $7EFC [..PP PP..]: 8K PRG at $8000 / $A000 / $C000; $E000 the last bank.
// Strong pull-downs make everything else in $6000-$7FFF read $00. The chip RAM is the save memory
// when the header has a battery. Power-on, where the chip is undefined: every register 0, RAM
// locked.
#include "sim/boards/boardbase.h"

#include <array>

namespace sim
{

class X1017 : public BoardBase
{
  public:
    X1017(const InesImage &image, const BoardOptions &options);

  protected:
    void resetRegisters() override;
    void writeRegister(uint16_t, uint8_t) override {}
    bool readLow(uint16_t address, uint8_t &value) override;
    void writeLow(uint16_t address, uint8_t value) override;
    void remap() override;

  private:
    bool ramUnlocked(uint16_t address) const;

    std::array<uint8_t, 6> chr{};
    std::array<uint8_t, 3> prg{};
    std::array<uint8_t, 3> keys{};
    uint8_t control = 0;
};

} // namespace sim
