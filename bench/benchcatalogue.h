#pragma once
// A catalogue of known dumps that holds one cartridge: given to the worker,
// it makes a dump of that cartridge a verified single read.
#include "bench/benchcarts.h"
#include "operations/dumpcatalogue.h"

class BenchCatalogue : public DumpCatalogue
{
  public:
    // The PRG and CHR checksums of the image made for cart.
    BenchCatalogue(const BenchCart &cart, const std::vector<uint8_t> &image);

    QString knownDump(uint32_t prgCrc, uint32_t chrCrc) const override;

    uint32_t prgCrc() const { return prgCrc_; }
    uint32_t chrCrc() const { return chrCrc_; }
    QString title() const { return title_; }

  private:
    QString title_;
    uint32_t prgCrc_ = 0;
    uint32_t chrCrc_ = 0;
};
