#pragma once
// The table files compiled into the program (by compiletables.cmake) as
// constant arrays: records of integers whose texts sit in one pool. Nothing
// is parsed or allocated for them; each array is sorted by its lookup key and,
// among equal keys, by table order, so a binary search finds the first record
// a scan of the file would find.
#include "cartdb/knowndumprecord.h"
#include "cartdb/releaserecord.h"
#include "cartdb/romrecord.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <utility>

namespace BuiltInTables
{

struct Text {
    uint32_t offset;
    uint32_t size;
};

struct Rom {
    uint32_t keyCrc;
    uint32_t order; // line among the table's records
    Text title;
    uint32_t mirType, battery, prgCrc, prgSize, chrCrc, chrSize, mapper, submapper, prgRam, prgNvram, chrRam;
};

struct Release {
    uint32_t prgCrc;
    uint32_t order;
    Text englishTitle, releaseDate, publisher, nativeTitle, saveRam;
    uint32_t mirType, prgKb, chrCrc, chrKb, mapper;
};

struct KnownDump {
    uint32_t prgCrc, chrCrc;
    uint32_t order;
    Text title;
    uint32_t prgSize, chrSize;
    int32_t mapper;
    uint32_t submapper, mirType, prgRam, prgNvram, chrRam;
};

template <class Row> struct Table {
    const Row *rows;
    size_t size;

    const Row *begin() const { return rows; }
    const Row *end() const { return rows + size; }
};

extern const char textPool[];
extern const Table<Rom> roms;             // by keyCrc
extern const Table<Release> releases;     // by prgCrc
extern const Table<KnownDump> knownDumps; // by prgCrc, then chrCrc

QString text(Text t);
RomRecord record(const Rom &row);
ReleaseRecord record(const Release &row);
KnownDumpRecord record(const KnownDump &row);

// The records of rows with these keys, first in table order.
std::pair<const Rom *, const Rom *> romsWithKey(uint32_t keyCrc);
std::pair<const Release *, const Release *> releasesWithPrg(uint32_t prgCrc);
std::pair<const KnownDump *, const KnownDump *> knownDumpsWith(uint32_t prgCrc, uint32_t chrCrc);

// One row as a record that stays for the whole run, made on first use, for
// lookups that hand out pointers.
const RomRecord &kept(const Rom &row);
const KnownDumpRecord &kept(const KnownDump &row);

} // namespace BuiltInTables
