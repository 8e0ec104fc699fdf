#pragma once
// Multicarts whose one or two latches at $8000-$FFFF (most keep the address of the write, not its
// data) pick a 16K or 32K PRG bank, an 8K CHR bank and the mirroring for the game chosen from the
// menu. Each board is a wiring: where a write lands (store) and what the latches select (layout).
// Power-on and reset clear the latches, which shows the menu's bank. These latches sit on the
// address bus or on boards without bus conflicts. Per board:
//   57 (GK): $8000 [CH.. ..AA] and $8800 [PPPO MBbb], mask $8800 (data). CHR bank H B AA (C = 0) or
//     H B bb (C = 1); PPP the 16K bank in both halves, or with O the 32K bank PPP >> 1; M: HM.
//   62 (Super 700-in-1): A~[..pp pppp MPOC CCCC] and the data's [.... ..cc]: P pppppp the 16K bank
//     in both halves with O (the 32K bank it halves without), CCCCC cc the CHR bank, M HM.
//   265 (T-262): A~[1.L. ..OO POO. ..MN] and the data's [.... .PPP], CHR RAM: OO OO the 128K block,
//     PPP the inner 16K bank; P = 0 UNROM (inner bank 7 at $C000), else NROM-128, or NROM-256 with
//     N; M HM. L locks the address bits (not the data) until reset.
//   228 (Action 52, Cheetahmen II): A~[1.MH HPPP PPS. CCCC] and the data's [.... ..CC]: PPPPP the
//     16K bank in the 512K chip HH (chip 2 is not fitted; 3 follows 1 in the image), in both halves
//     with S or as the pair of a 32K bank; CCCC CC the CHR bank; M HM.
//   203 (35-in-1): data [PPPP PPCC]: the 16K bank in both halves and the CHR bank; mirroring wired.
//     (Bus conflicts are not documented; its script writes where the ROM holds the value.)
//   204 (64-in-1): A~[..SM QQQQ]: QQQQ the 16K bank in both halves and the CHR bank, S the 32K bank
//     QQQQ >> 1 instead; M HM.
//   235 (Golden Game 150-in-1, 260-in-1): A~[1.MP RNBB ...A AAAA], CHR RAM: BB the 1 MiB chip (only
//     0 and 2 are fitted: B1 is PRG A20), AAAAA the 32K bank in it, shown whole with R, else its
//     half P in both halves; N one-screen (page 0), else M: 0 HM, 1 VM. (The unfitted sockets'
//     open bus is not modelled.)
//   58 and 213: A~[MSCC CPPP]: PPP the 16K bank, S NROM-128 (else NROM-256), CCC CHR, M HM.
//   59 (T3H53, D1038): A~[LD SPPp MCCC]: PPp the 16K bank, S NROM-128, CCC CHR, M HM; L locks the
//     latch until reset; D would read the menu jumpers (not modelled: no dump sets it).
//   200: A~[bBBB]: the 16K bank in both halves and the CHR bank; b also HM.
//   201: A~[RRRR RRRR]: the 32K bank and the CHR bank; mirroring wired.
//   202: A~[O..O RRRM] (bits 3-0): R the 16K bank in both halves and the CHR bank, O = 11 the 32K
//     bank R >> 1; M HM.
//   212: A~[1o.. .... .... MBBb]: BBb the 16K bank in both halves and the CHR bank, o the 32K bank
//     BB; M HM. (Its $6000 protection read is not modelled.)
//   214 (Super Gun 20-in-1): A~[...G GG..]: GGG the 16K bank in both halves and the CHR bank;
//     mirroring wired (mapper 300's board with its mirroring bit).
//   221 (N625092): $8000-$BFFF A~[10.. ..Bp ...O OOPM] and $C000-$FFFF A~[11.. .... .... CIII],
//     CHR RAM: B OOO the 128K block; P = 0 NROM-128 with inner bank III, else p = 0 NROM-256 with
//     the 32K bank III >> 1, p = 1 UNROM with III at $8000 and inner bank 7 at $C000; M HM.
//   225 (ET-4310, K-1010): A~[.HMO PPPP PPCC CCCC]: H the high bit of both, H PPPPPP the 16K bank
//     in both halves with O (the 32K bank PPPPPPP >> 1 without), H CCCCCC the CHR bank; M HM. (Its
//     four nibbles of RAM at $5800 are not modelled.)
//   226 (76-in-1, Super 42-in-1): $8000 [PMOP PPPP] and $8001 [.... ...H] (data, mask $8001), CHR
//     RAM: H P PPPPP the 16K bank in both halves with O, else the 32K bank it halves; M VM (0: HM).
//   229 (31-in-1): A~[..HP PPPP]: PPPPP the 16K bank in both halves and the CHR bank, banks 0 and 1
//     when it is 0; H HM.
//   236 (Realtec 8155 and 8106): $8000-$BFFF A~[..M. CCCC] and $C000-$FFFF A~[..SS PPPP] (mask
//     $C000): CCCC the CHR bank, PPPP the 16K bank; with CHR RAM $8000's .PPP are PRG A19-A17 and
//     $C000's .PPP A16-A14. SS: 0 (and 1, the solder pad read) UNROM with inner bank 7 at $C000, 2
//     NROM-256, 3 NROM-128. M HM.
#include "sim/boards/boardbase.h"

#include <optional>

namespace sim
{

class LatchMulticart : public BoardBase
{
  public:
    struct Layout {
        int prgLow; // 16K banks at $8000 and $C000
        int prgHigh;
        int chr;                            // 8K bank
        std::optional<Mirroring> mirroring; // none: wired on the board
    };
    struct Wiring {
        // Keeps what a write leaves in the two latches.
        void (*store)(uint16_t address, uint8_t value, uint16_t (&latches)[2]);
        Layout (*layout)(const uint16_t (&latches)[2]);
        uint16_t lockMask = 0; // the address latch's lock bit, 0 where the board has none
    };

    LatchMulticart(const InesImage &image, const BoardOptions &options, int mapper);

  protected:
    void resetRegisters() override;
    void writeRegister(uint16_t address, uint8_t value) override;
    void remap() override;

  private:
    Wiring wiring;
    uint16_t latches[2] = {};
};

} // namespace sim
