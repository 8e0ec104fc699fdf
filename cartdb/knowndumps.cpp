#include "cartdb/knowndumps.h"

#include "cartdb/builtintables.h"
#include "cartdb/tablefile.h"

#include <algorithm>
#include <zlib.h>

namespace
{

uint64_t crcPair(uint32_t prgCrc, uint32_t chrCrc)
{
    return uint64_t(prgCrc) << 32 | chrCrc;
}

// Where a match sits in table order, for sorting matches from both parts.
using Placed = std::pair<size_t, const KnownDumpRecord *>;

} // namespace

KnownDumps::KnownDumps(std::vector<KnownDumpRecord> rows) : records(std::move(rows))
{
    index();
}

void KnownDumps::index()
{
    byCrcs.clear();
    byWholeImage.clear();
    byCrcs.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const KnownDumpRecord &r = records[i];
        if (r.wholeImage)
            byWholeImage.emplace(r.prgCrc, i);
        else
            byCrcs.emplace(crcPair(r.prgCrc, r.chrCrc), i);
    }
}

KnownDumps KnownDumps::fromText(const QByteArray &text, QString &error)
{
    std::vector<KnownDumpRecord> rows;
    error.clear();
    TableFile::readKnownDumpTable(text, QStringLiteral("knowndumps.tsv"), rows, error);
    return KnownDumps(std::move(rows));
}

const KnownDumps &KnownDumps::builtIn()
{
    static const KnownDumps catalogue = [] {
        KnownDumps compiledOnly;
        compiledOnly.compiled = true;
        return compiledOnly;
    }();
    return catalogue;
}

KnownDumps KnownDumps::withRecords(const std::vector<KnownDumpRecord> &more) const
{
    KnownDumps joined = *this;
    joined.records.insert(joined.records.end(), more.begin(), more.end());
    joined.index();
    return joined;
}

QString KnownDumps::knownDump(uint32_t prgCrc, uint32_t chrCrc) const
{
    if (compiled) {
        const auto rows = BuiltInTables::knownDumpsWith(prgCrc, chrCrc);
        if (rows.first != rows.second)
            return BuiltInTables::text(rows.first->title);
    }
    size_t first = records.size();
    const auto range = byCrcs.equal_range(crcPair(prgCrc, chrCrc));
    for (auto it = range.first; it != range.second; ++it)
        first = std::min(first, it->second);
    return first == records.size() ? QString() : records[first].title;
}

std::vector<const KnownDumpRecord *> KnownDumps::matches(uint32_t prgCrc, uint32_t prgSize, uint32_t chrCrc,
                                                         uint32_t chrSize) const
{
    std::vector<Placed> found;
    if (compiled) {
        const auto rows = BuiltInTables::knownDumpsWith(prgCrc, chrCrc);
        for (auto row = rows.first; row != rows.second; ++row)
            if (row->prgSize == prgSize && row->chrSize == chrSize)
                found.emplace_back(row->order, &BuiltInTables::kept(*row));
    }
    const size_t after = compiled ? BuiltInTables::knownDumps.size : 0;
    const auto pairs = byCrcs.equal_range(crcPair(prgCrc, chrCrc));
    for (auto it = pairs.first; it != pairs.second; ++it)
        if (records[it->second].prgSize == prgSize && records[it->second].chrSize == chrSize)
            found.emplace_back(after + it->second, &records[it->second]);
    const uint32_t whole = uint32_t(crc32_combine(prgCrc, chrCrc, z_off_t(chrSize)));
    const auto images = byWholeImage.equal_range(whole);
    for (auto it = images.first; it != images.second; ++it)
        if (records[it->second].prgSize == prgSize + chrSize)
            found.emplace_back(after + it->second, &records[it->second]);
    std::sort(found.begin(), found.end());
    std::vector<const KnownDumpRecord *> result;
    for (const Placed &match : found)
        result.push_back(match.second);
    return result;
}

const std::map<int, int> &KnownDumps::mapperCounts() const
{
    return countByMapper.get([this] {
        std::map<int, int> counts;
        if (compiled)
            for (const BuiltInTables::KnownDump &row : BuiltInTables::knownDumps)
                if (row.mapper >= 0)
                    ++counts[row.mapper];
        for (const KnownDumpRecord &r : records)
            if (r.mapper >= 0)
                ++counts[r.mapper];
        return counts;
    });
}

const std::vector<KnownDumpRecord> &KnownDumps::table() const
{
    if (!compiled)
        return records;
    return wholeTable.get([this] {
        std::vector<KnownDumpRecord> all(BuiltInTables::knownDumps.size);
        for (const BuiltInTables::KnownDump &row : BuiltInTables::knownDumps)
            all[row.order] = BuiltInTables::record(row);
        all.insert(all.end(), records.begin(), records.end());
        return all;
    });
}
