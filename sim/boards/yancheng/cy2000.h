#pragma once
// Mapper 164, Yancheng cy2000-3 (the chipset of Dongda's PEC-9588). Registers decoded by A8-A15
// (mask $FF00), all 0 at reset:
//   $5000 [CSQM PPPp]: M = 1: one 32K bank, PRG A18-A15 = PPPp. M = 0: the 16K bank QPPPp at $8000
//     and at $C000 bank $1F, or $1C | p << 1 with S set. M also picks the mirroring: 0 forces VM,
//     1 leaves it to $5300. C switches a 1 bpp video mode that only the PPU's rendering sees.
//   $5100 [.... ..PP]: PRG A20-A19 in either mode.
//   $5200 [.T.S .C.D]: the lines of the 93C66 EEPROM the games save to: S its CS, C CLK, D DI
//     (T the CS of a second EEPROM that no known cart mounts). $5500 reads its DO, inverted, in
//     bit 2.
//   $5300 [M... ....]: 0 HM, 1 VM, where $5000 bit 4 is set.
// 8K of CHR RAM. The PRG-RAM (2K on known carts) is not battery-backed and not modelled; the
// EEPROM's 512 bytes (8-bit words) are the save memory.
#include "sim/boards/boardbase.h"
#include "sim/boards/microwireeeprom.h"
#include "sim/boards/registerfile.h"

namespace sim
{

class Cy2000 : public BoardBase
{
  public:
    Cy2000(const InesImage &image, const BoardOptions &options);

  protected:
    void resetRegisters() override;
    void writeRegister(uint16_t /*address*/, uint8_t /*value*/) override {}
    bool readLow(uint16_t address, uint8_t &value) override;
    void writeLow(uint16_t address, uint8_t value) override;
    void remap() override;
    bool ramReadable() const override { return false; }

  private:
    RegisterFile<3> registers{0xFF00, {0x5000, 0x5100, 0x5300}};
    MicrowireEeprom eeprom;
};

} // namespace sim
