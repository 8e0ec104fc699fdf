#pragma once
// Known good dumps, looked up by the CRC-32 of a whole PRG ROM and of a whole
// CHR ROM, so that a run can tell a right dump from a wrong one; and where a
// run hands the dumps it verified.
#include <QString>

#include <cstdint>

// A dump that a known dump's checksums or two agreeing reads verified, with
// the settings it was read with.
struct VerifiedDump {
    uint32_t keyCrc = 0; // the fingerprint, CPU $E000-$FFFF at power-on
    int mapper = 0;
    int prgSize = 0;
    int chrSize = 0;
    int mirType = 0;
    int ramSize = 0;
    uint32_t prgCrc = 0;
    uint32_t chrCrc = 0;
    QString title; // the known dump's; empty when no table names it
};

class DumpCatalogue
{
  public:
    virtual ~DumpCatalogue() = default;

    // The title of a known dump with these checksums, or an empty string. A
    // cartridge without CHR ROM has the CHR checksum 0 (the CRC-32 of no bytes).
    virtual QString knownDump(uint32_t prgCrc, uint32_t chrCrc) const = 0;

    // A catalogue that learns keeps the dump, so that the cartridge is known next time.
    virtual void learnVerifiedDump(const VerifiedDump &) const {}
};
