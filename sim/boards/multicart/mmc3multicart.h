#pragma once
// MMC3 multicarts: an outer bank register picks the block of PRG and CHR that the MMC3's banks
// work inside. Power-on and reset clear it (the menu's block); the dumper's init keeps a locked
// one, as no line of the cartridge port resets the board. Per board:
//   44 (Super Big 7-in-1): $A001 (odd, beside the RAM bits) [.... .BBB]: blocks 0-5 of 128K PRG
//     and CHR; 6 and 7 the 256K block after them.
//   45 (GA23C): four registers written in turn at $6000 (mask $F001), whatever the RAM bits say;
//     $6001 starts over and unlocks. #0 CHR-OR A10-A17, #1 [ppPP PPPP] PRG-OR A13-A18 and A19-A20,
//     #2 [PPCC cccc] CHR-AND size (cccc: $F 256K down to 1K at 7 and below), CHR A18-A19, CHR
//     A20-A21 and PRG A21-A22, #3 [.LPP PPPP] the inverted PRG-AND and the lock.
//   52 (Realtec 8213): $6000-$7FFF, only while the MMC3 lets the RAM be written, [LTCc SBPp]:
//     Pp PRG A18-A17 (S: A17 from p, 128K blocks), B PRG and CHR A19, Cc CHR A18-A17 (T: A17 from
//     c), L locks it until reset. Its MMC3 powers up with $A001 = $80 (RAM enabled, writable).
//   134 (T4A54A): $6000 [L... ..p.] (PRG A19 at bit 4, CHR A19 at bit 5, L the lock), $6001
//     [.cCC .pPP] PRG A18-A17 (p: A17 from bit 0), CHR A18-A17 (c: A17 from bit 4), mask $E003.
//     (Its NROM, CNROM and solder pad modes are not modelled: no dump uses them.)
//   205 (JC-016-2): $6000-$7FFF [.... ..BB], no RAM: blocks 0 and 1 are 256K of PRG and CHR at 0 and
//     128K, 2 and 3 are 128K at 256K and 384K. (The solder pad that turns block 1 into 3 is open.)
//   348 (830118C): $6800 (mask $E000, only while the MMC3 lets the RAM be written) [.... OO..]:
//     the 128K block of PRG and CHR; block 3 turns the MMC3's PRG into a GNROM-like layout, its
//     $8000/$A000 banks ANDed with $FD at $8000-$BFFF and ORed with $02 at $C000-$FFFF.
//   411 (A88S-1): $5FF0 [1N.c BCnA] (mask $F001, $80 at power-on): N the NROM mode over A, n
//     (NROM-256), C B (PRG A16, A15), c CHR A18; $5FF1 [1p.. PCM.] ($82 at power-on): p PRG A18,
//     with M clear PRG A17 = P and CHR A17 = C, else from the MMC3.
#include "sim/boards/mmc3.h"

namespace sim
{

class Mmc3Multicart : public Mmc3
{
  public:
    enum class Variant { Mapper44, Mapper45, Mapper52, Mapper134, Mapper205, Mapper348, Mapper411 };

    Mmc3Multicart(const InesImage &image, const BoardOptions &options, Variant variant)
        : Mmc3(image, options, Clone{mmc3Traits(), 6}), variant(variant)
    {
    }

  protected:
    void resetRegisters() override;
    void writeRegister(uint16_t address, uint8_t value) override;
    void writeLow(uint16_t address, uint8_t value) override;
    int boardPrgBank(int chipBank, int slot) const override;
    uint32_t chrBankOffset(int value, uint16_t address) const override;

  private:
    void clearOuter();
    void writeGa23c(uint16_t address, uint8_t value);
    int prgOuter(int chipBank, int slot) const;
    int chrOuter(int value) const;

    Variant variant;
    uint8_t outer[4] = {};
    int next = 0; // GA23C: the register the next $6000 write goes to
    bool locked = false;
};

} // namespace sim
