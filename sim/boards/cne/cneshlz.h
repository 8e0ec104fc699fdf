#pragma once
// Mapper 240, C&E's two GNROM-like boards: one latch in $4020-$5FFF [PPPP CCCC], the 32K PRG
// bank at $8000 and the 8K CHR bank. Jing Ke Xin Zhuan's board takes the writes whose address
// & $E800 is $4800, Sheng Huo Lie Zhuan's those whose address & $E100 is $4100. An iNES header
// cannot tell the two apart: the simulated board decodes as Sheng Huo Lie Zhuan's where a NES 2.0
// header gives submapper 1 (a choice of this simulator), as Jing Ke Xin Zhuan's otherwise. 8K of
// PRG-RAM at $6000. The latch's power-on state is not documented; here it shows the last PRG bank.
#include "sim/boards/boardbase.h"

namespace sim
{

class CneShlz : public BoardBase
{
  public:
    CneShlz(const InesImage &image, const BoardOptions &options);

  protected:
    void resetRegisters() override { latch = 0xF0; }
    void writeRegister(uint16_t /*address*/, uint8_t /*value*/) override {}
    void writeLow(uint16_t address, uint8_t value) override;
    void remap() override;

  private:
    uint16_t mask;
    uint16_t match;
    uint8_t latch = 0xF0;
};

} // namespace sim
