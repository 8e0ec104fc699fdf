#pragma once
// Mapper 198: an MMC3 clone board whose 640K of PRG lie on two chips. The chip drives seven PRG
// bank lines; with the top one low the 512K chip answers (banks $00-$3F), with it high the 128K
// chip (banks $40-$4F), which sees only the four low lines, so the fixed banks ($7E/$7F from the
// chip) show its last two, $4E/$4F. What banks $50-$7F select the hardware pages do not say;
// here they repeat the 128K chip, as its undecoded lines would.
// Beside 8K of CHR RAM (banked as on the MMC3) and 8K of battery RAM at $6000-$7FFF ($A001
// enables and protects it), 4K of RAM without battery at $5000-$5FFF. The save memory is the
// $6000 part alone.
#include "sim/boards/mmc3.h"

#include <array>

namespace sim
{

class TwoChipMmc3 : public Mmc3
{
  public:
    TwoChipMmc3(const InesImage &image, const BoardOptions &options);

  protected:
    int boardPrgBank(int chipBank, int slot) const override;
    bool readLow(uint16_t address, uint8_t &value) override;
    void writeLow(uint16_t address, uint8_t value) override;
    // A NES 2.0 header that counts the $5000 RAM as work RAM puts it before the battery RAM.
    uint32_t ramOffset(uint16_t address) const override { return batteryRamStart() + (address & 0x1FFF); }

  private:
    std::array<uint8_t, 0x1000> lowRam{};
};

} // namespace sim
