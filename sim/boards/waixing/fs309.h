#pragma once
// Mapper 199, Waixing FS309: a TNROM-like MMC3 clone board whose chip drives seven PRG bank lines
// (up to 1 MiB). Its 8K of CHR RAM is unbanked: the CHR bank registers touch no pattern table.
// Of the 32K battery RAM chip, 12K show in the CPU's space: 8K at $6000-$7FFF (enabled through
// $A001 as on the MMC3) and 4K at $5000-$5FFF. The save memory is those 12K, the $6000 part first.
#include "sim/boards/mmc3.h"

namespace sim
{

class Fs309 : public Mmc3
{
  public:
    Fs309(const InesImage &image, const BoardOptions &options);

  protected:
    uint32_t chrOffset(uint16_t address) const override { return address & 0x1FFF; }
    bool readLow(uint16_t address, uint8_t &value) override;
    void writeLow(uint16_t address, uint8_t value) override;
};

} // namespace sim
