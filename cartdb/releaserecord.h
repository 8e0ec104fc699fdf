#pragma once
// One retail release, reached through the CRC-32 of its whole PRG ROM.
#include <QString>

#include <cstdint>

struct ReleaseRecord {
    QString englishTitle;
    QString releaseDate; // year/month/day without leading zeros, "??" where unknown
    QString publisher;
    QString nativeTitle; // the title in Japanese script where the catalogue has one
    uint32_t mirType;    // MirType code, 3 where the mapper switches it
    uint32_t prgCrc;
    uint32_t prgKb;
    uint32_t chrCrc;
    uint32_t chrKb;
    uint32_t mapper;
    QString saveRam; // "-" for none, else kind and size, e.g. "SRAM 8KB", "EEP 1Kb"
};
