#pragma once
// Mapper 83, Cony/Yoko. Registers at $8000-$FFFF by their address lines:
//   $8000 (mask $8300) [WWOO PPPP]: P the 16K bank of PRG mode 0 (P >> 1 the 32K bank of mode 1);
//     submapper 2 only: O the 256K outer PRG and CHR bank, W the 8K WRAM bank at $6000.
//   $8100 (mask $8300) [ED6M M.mm]: MM the PRG mode (0: 16K at $8000, the last 16K at $C000;
//     1: 32K; 2, 3: 8K banks from $8300-$8302 at $8000-$DFFF, the last 8K at $E000), mm the
//     mirroring (V, H, 1A, 1B); submappers 0 and 1: 6 = 1 shows the 8K bank $8303 at $6000.
//     E and D drive the IRQ counter ($8200/$8201, mask $8301), which has nothing to drive here.
//   $8300-$8303 (mask $8313): the 8K PRG banks.
//   $8310-$8317 (mask $831F): submappers 0 and 2 the 1K CHR banks at $0000-$1C00 (in submapper 2
//     within the outer bank); submapper 1 at $8310, $8311, $8316, $8317 the 2K banks at $0000,
//     $0800, $1000, $1800.
//   $5000 reads the DIP switch in bits 1-0 (set to 0 here); $5100-$5FFF hold four bytes of
//     scratch RAM (mask $DF03).
// Submapper 2 has 32K of WRAM in 8K banks at $6000. An iNES header says no submapper: as the
// hardware pages advise, 512K of CHR ROM means submapper 1, 1 MiB submapper 2, less submapper 0.
// The registers' power-on state is not documented; here they are 0 but for the outer bank, which
// starts at the last, so that $E000 shows the last bank.
#include "sim/boards/boardbase.h"

#include <array>

namespace sim
{

class Cony : public BoardBase
{
  public:
    Cony(const InesImage &image, const BoardOptions &options);

  protected:
    void resetRegisters() override;
    void writeRegister(uint16_t address, uint8_t value) override;
    bool readLow(uint16_t address, uint8_t &value) override;
    void writeLow(uint16_t address, uint8_t value) override;
    void remap() override;
    bool ramReadable() const override { return submapper == 2; }
    uint32_t ramOffset(uint16_t address) const override;

  private:
    void remapPrg(int outer16k);
    void remapChr(int outer1k);

    int submapper;
    uint8_t outer = 0x30;
    uint8_t mode = 0;
    std::array<uint8_t, 4> prgBanks{};
    std::array<uint8_t, 8> chrBanks{};
    std::array<uint8_t, 4> scratch{};
};

} // namespace sim
