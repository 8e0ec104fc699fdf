#pragma once
// One known good dump, recognised by the CRC-32 of its whole PRG ROM and whole CHR ROM.
#include <QString>

#include <cstdint>

struct KnownDumpRecord {
    QString title;
    uint32_t prgCrc;
    uint32_t prgSize; // bytes
    uint32_t chrCrc;  // 0 without CHR ROM
    uint32_t chrSize; // bytes, 0 without CHR ROM
};
