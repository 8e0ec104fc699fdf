#pragma once
// Mapper 77: Irem LROG017 (Napoleon Senki). A latch at $8000-$FFFF [CCCC PPPP]: PPPP the 32K PRG
// bank, CCCC the 2K CHR ROM bank at $0000. AND bus conflicts. An 8K RAM on the board serves both
// as CHR RAM at $0800-$1FFF and as the nametables at $2000-$27FF; $2800-$2FFF come from CIRAM.
// Power-on, where the latch is undefined: the last 32K bank, CHR bank 0.
#include "sim/boards/boardbase.h"

namespace sim
{

class Lrog017 : public BoardBase
{
  public:
    Lrog017(const InesImage &image, const BoardOptions &options);
    Mirroring mirroring() const override { return Mirroring::PerNametable; }
    int ciramPage(uint16_t ppuAddress) const override;

  protected:
    void resetRegisters() override;
    void writeRegister(uint16_t, uint8_t value) override { latch = value; }
    uint32_t prgOffset(uint16_t address) const override { return prgWindow(latch & 0x0F, 0x8000, address); }
    uint32_t chrOffset(uint16_t address) const override;
    bool readNametable(uint16_t address, uint8_t &value) override;
    bool writeNametable(uint16_t address, uint8_t value) override;

  private:
    uint8_t latch = 0;
};

} // namespace sim
