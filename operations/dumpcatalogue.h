#pragma once
// Known good dumps, looked up by the CRC-32 of a whole PRG ROM and of a whole
// CHR ROM, so that a run can tell a right dump from a wrong one.
#include <QString>

#include <cstdint>

class DumpCatalogue
{
  public:
    virtual ~DumpCatalogue() = default;

    // The title of a known dump with these checksums, or an empty string. A
    // cartridge without CHR ROM has the CHR checksum 0 (the CRC-32 of no bytes).
    virtual QString knownDump(uint32_t prgCrc, uint32_t chrCrc) const = 0;
};
