#pragma once
// Mapper 30: UNROM 512. A latch [MCCP PPPP]: PPPPP the 16K PRG bank at $8000 ($C000 shows the last
// bank), CC the 8K CHR RAM bank (32K of CHR RAM), M the one-screen page where the board leaves
// the nametables to it.
// Two wirings:
//   non-flashable: the latch answers at $8000-$FFFF, with AND bus conflicts;
//   self-flashable (NES 2.0 submappers 1, 3 and 4, the battery bit, or any rewritable board here,
//     as a flash chip is of use only so): the latch answers at
//     $C000-$FFFF only, without conflicts, and CPU writes to $8000-$BFFF reach the PRG flash (an
//     SST39SF0x0). Flash A14 and up come from the latch, so the command cycles at $5555 / $2AAA
//     are written as $C000 <- 1, $9555 <- AA, $C000 <- 0, $AAAA <- 55, $C000 <- 1, $9555 <- cmd.
//     The device's flash writes are plain CPU writes here.
// Nametables: the header's four-screen and mirroring bits select the wiring: HM, VM, one-screen
// from M (four-screen bit alone), or four screens from the board's RAM (both bits).
// Submapper 3 switches HM / VM with M instead. Power-on, where the latch is undefined: 0.
#include "sim/boards/boardbase.h"

namespace sim
{

class Unrom512 : public BoardBase
{
  public:
    Unrom512(const InesImage &image, const BoardOptions &options);

  protected:
    void resetRegisters() override { setLatch(0); }
    void writeRegister(uint16_t address, uint8_t value) override;
    void remap() override
    {
        mapPrg(0x8000, 0x4000, latch & 0x1F);
        mapPrg(0xC000, 0x4000, -1);
        mapChr(0x0000, 0x2000, (latch >> 5) & 3);
    }

  private:
    enum class Nametables { Wired, OneScreen, HorizontalOrVertical };
    void setLatch(uint8_t value);

    bool flashable;
    Nametables nametables;
    uint8_t latch = 0;
};

} // namespace sim
