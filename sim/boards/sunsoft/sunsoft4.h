#pragma once
// Mapper 68: Sunsoft-4. Registers by A15-A12:
//   $8000 / $9000 / $A000 / $B000: 2K CHR banks for $0000 / $0800 / $1000 / $1800.
//   $C000 / $D000: the 1K CHR ROM banks that serve as nametables, with bank bit 7 forced high.
//   $E000 [...N ..MM]: N = 1 takes the nametables from CHR ROM; MM 0 = VM, 1 = HM, 2 = 1A, 3 = 1B
//     (with N = 1, $C000 stands for CIRAM page A and $D000 for page B).
//   $F000 [...E PPPP]: 16K PRG at $8000 ($C000 shows the last bank); E enables the PRG-RAM.
// 8K of PRG-RAM at $6000, kept by a battery on some boards. The licensing timer of one board is
// not modelled. Power-on, where the chip is undefined: every register 0.
#include "sim/boards/boardbase.h"

#include <array>

namespace sim
{

class Sunsoft4 : public BoardBase
{
  public:
    Sunsoft4(const InesImage &image, const BoardOptions &options) : BoardBase(image, options, {true, false})
    {
    }
    Mirroring mirroring() const override;
    int ciramPage(uint16_t ppuAddress) const override;

  protected:
    void resetRegisters() override;
    void writeRegister(uint16_t address, uint8_t value) override;
    bool readNametable(uint16_t address, uint8_t &value) override;
    void remap() override;
    bool ramReadable() const override { return prg & 0x10; }

  private:
    bool romNametables() const { return control & 0x10; }
    void setControl(uint8_t value);

    std::array<uint8_t, 4> chr{};
    std::array<uint8_t, 2> nametables{};
    uint8_t control = 0;
    uint8_t prg = 0;
};

} // namespace sim
