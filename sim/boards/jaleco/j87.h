#pragma once
// Mappers 87 (J87) and 140 (Jaleco JF-11/JF-14): a latch in $6000-$7FFF, no bus conflicts, no RAM.
//   87 [.... ..LH]: the 8K CHR bank with its two bits swapped (L = bit 0, H = bit 1); fixed PRG.
//   140 [..PP CCCC]: PP the 32K PRG bank, CCCC the 8K CHR bank.
// Power-on, where the latch is undefined: CHR bank 0 and the last PRG bank.
#include "sim/boards/boardbase.h"

namespace sim
{

class J87 : public BoardBase
{
  public:
    J87(const InesImage &image, const BoardOptions &options, bool prgBanks);

  protected:
    void resetRegisters() override;
    void writeRegister(uint16_t, uint8_t) override {}
    void writeLow(uint16_t address, uint8_t value) override;
    void remap() override;

  private:
    bool prgBanks;
    uint8_t latch = 0;
};

} // namespace sim
