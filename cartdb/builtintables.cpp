#include "cartdb/builtintables.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace BuiltInTables
{

namespace
{

// Records handed out by pointer, one per row asked for; they live as long as the program.
template <class Row, class Record> const Record &keptRecord(const Table<Row> &table, const Row &row)
{
    static std::mutex mutex;
    static std::unordered_map<size_t, std::unique_ptr<Record>> made;
    std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<Record> &slot = made[size_t(&row - table.rows)];
    if (!slot)
        slot = std::make_unique<Record>(record(row));
    return *slot;
}

template <class Row, class Key>
std::pair<const Row *, const Row *> rowsWith(const Table<Row> &table, Key key, Key (*keyOf)(const Row &))
{
    const auto less = [keyOf](const Row &row, Key k) { return keyOf(row) < k; };
    const auto greater = [keyOf](Key k, const Row &row) { return k < keyOf(row); };
    const Row *first = std::lower_bound(table.begin(), table.end(), key, less);
    return {first, std::upper_bound(first, table.end(), key, greater)};
}

} // namespace

QString text(Text t)
{
    return QString::fromUtf8(textPool + t.offset, int(t.size));
}

RomRecord record(const Rom &row)
{
    RomRecord r;
    r.title = text(row.title);
    r.mirType = row.mirType;
    r.battery = row.battery;
    r.prgCrc = row.prgCrc;
    r.prgSize = row.prgSize;
    r.chrCrc = row.chrCrc;
    r.chrSize = row.chrSize;
    r.keyCrc = row.keyCrc;
    r.mapper = row.mapper;
    r.submapper = row.submapper;
    r.prgRam = row.prgRam;
    r.prgNvram = row.prgNvram;
    r.chrRam = row.chrRam;
    return r;
}

ReleaseRecord record(const Release &row)
{
    ReleaseRecord r;
    r.englishTitle = text(row.englishTitle);
    r.releaseDate = text(row.releaseDate);
    r.publisher = text(row.publisher);
    r.nativeTitle = text(row.nativeTitle);
    r.mirType = row.mirType;
    r.prgCrc = row.prgCrc;
    r.prgKb = row.prgKb;
    r.chrCrc = row.chrCrc;
    r.chrKb = row.chrKb;
    r.mapper = row.mapper;
    r.saveRam = text(row.saveRam);
    return r;
}

KnownDumpRecord record(const KnownDump &row)
{
    KnownDumpRecord r;
    r.title = text(row.title);
    r.prgCrc = row.prgCrc;
    r.prgSize = row.prgSize;
    r.chrCrc = row.chrCrc;
    r.chrSize = row.chrSize;
    r.mapper = row.mapper;
    r.submapper = int(row.submapper);
    r.mirType = row.mirType;
    r.prgRam = row.prgRam;
    r.prgNvram = row.prgNvram;
    r.chrRam = row.chrRam;
    return r;
}

std::pair<const Rom *, const Rom *> romsWithKey(uint32_t keyCrc)
{
    return rowsWith<Rom, uint32_t>(roms, keyCrc, [](const Rom &row) { return row.keyCrc; });
}

std::pair<const Release *, const Release *> releasesWithPrg(uint32_t prgCrc)
{
    return rowsWith<Release, uint32_t>(releases, prgCrc, [](const Release &row) { return row.prgCrc; });
}

std::pair<const KnownDump *, const KnownDump *> knownDumpsWith(uint32_t prgCrc, uint32_t chrCrc)
{
    return rowsWith<KnownDump, uint64_t>(
        knownDumps, uint64_t(prgCrc) << 32 | chrCrc,
        [](const KnownDump &row) { return uint64_t(row.prgCrc) << 32 | row.chrCrc; });
}

const RomRecord &kept(const Rom &row)
{
    return keptRecord<Rom, RomRecord>(roms, row);
}

const KnownDumpRecord &kept(const KnownDump &row)
{
    return keptRecord<KnownDump, KnownDumpRecord>(knownDumps, row);
}

} // namespace BuiltInTables
