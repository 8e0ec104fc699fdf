#pragma once
// Mapper 69: Sunsoft FME-7, and the 5A and 5B, which bank alike. $8000-$9FFF takes a command
// number, $A000-$BFFF its parameter:
//   0-7: 1K CHR banks for $0000-$1C00.
//   8 [ERPP PPPP] for $6000-$7FFF: R = 0 an 8K PRG ROM bank, R = 1 the PRG-RAM when E = 1 (open
//     bus when E = 0).
//   9-B: 8K PRG at $8000 / $A000 / $C000 (6 bits); $E000 shows the last bank.
//   C [.... ..MM]: 0 = VM, 1 = HM, 2 = 1A, 3 = 1B.   D-F: IRQ, nothing to drive here.
// The 5B's audio ports at $C000-$FFFF take writes that change no bank.
// PRG-RAM: 8K, kept by a battery where the header says so. Power-on, where the chip is
// undefined: every register 0.
#include "sim/boards/boardbase.h"

#include <array>

namespace sim
{

class Fme7 : public BoardBase
{
  public:
    Fme7(const InesImage &image, const BoardOptions &options) : BoardBase(image, options, {}) {}

  protected:
    void resetRegisters() override;
    void writeRegister(uint16_t address, uint8_t value) override;
    bool readLow(uint16_t address, uint8_t &value) override;
    void remap() override;
    bool ramReadable() const override { return (prg[0] & 0xC0) == 0xC0; }

  private:
    uint8_t command = 0;
    std::array<uint8_t, 8> chr{};
    std::array<uint8_t, 4> prg{}; // $6000, $8000, $A000, $C000
};

} // namespace sim
