#pragma once
// Mappers 72 (JF-17) and 92 (JF-19): a latch at $8000-$FFFF [PC.. DDDD] whose bits P and C clock
// two more latches: when P goes from 0 to 1, DDDD becomes the 16K PRG bank; when C does, the 8K
// CHR bank. A bank is therefore written twice: with the bit clear, then set. Bits 5-4 drive the
// speech chip. AND bus conflicts.
//   72: the PRG bank shows at $8000, the last bank at $C000 (3 bank bits on the board).
//   92: the first bank shows at $8000, the PRG bank at $C000 (4 bits).
// Power-on, where the latches are undefined: CHR bank 0, PRG bank 0 on 72 and the last bank on
// 92, so that $E000 shows the end of the PRG on both.
#include "sim/boards/boardbase.h"

namespace sim
{

class Jf17 : public BoardBase
{
  public:
    Jf17(const InesImage &image, const BoardOptions &options, bool fixedFirst);

  protected:
    void resetRegisters() override;
    void writeRegister(uint16_t address, uint8_t value) override;
    void remap() override;

  private:
    bool fixedFirst;
    uint8_t control = 0;
    uint8_t prgBank = 0;
    uint8_t chrBank = 0;
};

} // namespace sim
