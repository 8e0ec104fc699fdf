#include "cartdb/cartridgedatabase.h"

#include "cartdb/builtintables.h"
#include "cartdb/tablefile.h"

#include <algorithm>

namespace
{

template <class Rom> bool sameCartridge(const Rom &a, const RomRecord &b)
{
    return a.keyCrc == b.keyCrc && a.prgCrc == b.prgCrc && a.chrCrc == b.chrCrc && a.prgSize == b.prgSize &&
           a.chrSize == b.chrSize;
}

template <class Row, class Record>
std::vector<Record> wholeTable(const BuiltInTables::Table<Row> &compiled, const std::vector<Record> &after)
{
    std::vector<Record> all(compiled.size);
    for (const Row &row : compiled)
        all[row.order] = BuiltInTables::record(row);
    all.insert(all.end(), after.begin(), after.end());
    return all;
}

} // namespace

CartridgeDatabase::CartridgeDatabase(std::vector<RomRecord> romRows, std::vector<ReleaseRecord> releaseRows)
    : roms(std::move(romRows)), releases(std::move(releaseRows))
{
    for (size_t i = 0; i < roms.size(); ++i)
        firstRomByKey.emplace(roms[i].keyCrc, i);
    for (size_t i = 0; i < releases.size(); ++i)
        firstReleaseByPrgCrc.emplace(releases[i].prgCrc, i);
}

CartridgeDatabase CartridgeDatabase::fromText(const QByteArray &romText, const QByteArray &releaseText,
                                              QStringList &errors)
{
    std::vector<RomRecord> romRows;
    std::vector<ReleaseRecord> releaseRows;
    QString error;
    if (!TableFile::readRomTable(romText, QStringLiteral("romtable.tsv"), romRows, error))
        errors << error;
    if (!TableFile::readReleaseTable(releaseText, QStringLiteral("releasetable.tsv"), releaseRows, error))
        errors << error;
    return CartridgeDatabase(std::move(romRows), std::move(releaseRows));
}

const CartridgeDatabase &CartridgeDatabase::builtIn()
{
    static const CartridgeDatabase database = [] {
        CartridgeDatabase compiledOnly;
        compiledOnly.compiled = true;
        return compiledOnly;
    }();
    return database;
}

CartridgeDatabase CartridgeDatabase::withRoms(const std::vector<RomRecord> &more) const
{
    CartridgeDatabase joined = *this;
    for (const RomRecord &r : more) {
        joined.firstRomByKey.emplace(r.keyCrc, joined.roms.size());
        joined.roms.push_back(r);
    }
    return joined;
}

uint32_t CartridgeDatabase::lookup(uint32_t keyCrc, CartridgeInfo &info) const
{
    if (compiled) {
        const auto rows = BuiltInTables::romsWithKey(keyCrc);
        if (rows.first != rows.second) {
            info = infoFor(BuiltInTables::record(*rows.first));
            return info.prgSize;
        }
    }
    const auto rom = firstRomByKey.find(keyCrc);
    if (rom == firstRomByKey.end())
        return 0;
    info = infoFor(roms[rom->second]);
    return info.prgSize;
}

std::vector<const RomRecord *> CartridgeDatabase::candidates(uint32_t keyCrc) const
{
    std::vector<const RomRecord *> found;
    if (compiled) {
        const auto rows = BuiltInTables::romsWithKey(keyCrc);
        for (auto row = rows.first; row != rows.second; ++row)
            if (row->prgSize != 0)
                found.push_back(&BuiltInTables::kept(*row));
    }
    for (const RomRecord &rom : roms)
        if (rom.keyCrc == keyCrc && rom.prgSize != 0)
            found.push_back(&rom);
    return found;
}

CartridgeInfo CartridgeDatabase::infoFor(const RomRecord &r) const
{
    CartridgeInfo info;
    info.title = r.title;
    info.mirType = r.mirType;
    info.prgCrc = r.prgCrc;
    info.prgSize = r.prgSize;
    info.chrCrc = r.chrCrc;
    info.chrSize = r.chrSize;
    info.mapper = r.mapper;
    info.battery = r.battery != 0;
    info.boardKnown = r.boardKnown();
    info.submapper = int(r.submapper);
    info.prgRam = r.prgRam;
    info.prgNvram = r.prgNvram;
    info.chrRam = r.chrRam;
    if (info.prgSize == 0)
        return info;

    ReleaseRecord compiledRelease;
    const ReleaseRecord *release = nullptr;
    const auto rows = compiled ? BuiltInTables::releasesWithPrg(info.prgCrc)
                               : std::pair<const BuiltInTables::Release *, const BuiltInTables::Release *>();
    if (rows.first != rows.second) {
        compiledRelease = BuiltInTables::record(*rows.first);
        release = &compiledRelease;
    } else {
        const auto found = firstReleaseByPrgCrc.find(info.prgCrc);
        if (found != firstReleaseByPrgCrc.end())
            release = &releases[found->second];
    }
    if (release) {
        info.releaseDate = release->releaseDate;
        info.publisher = release->publisher;
        info.nativeTitle = release->nativeTitle;
        info.mirType = release->mirType;
        info.mapper = release->mapper;
        info.saveRam = release->saveRam;
    }
    return info;
}

bool CartridgeDatabase::findRelease(uint32_t prgCrc, uint32_t chrCrc, ReleaseRecord &found) const
{
    if (compiled) {
        const auto rows = BuiltInTables::releasesWithPrg(prgCrc);
        const auto row = std::find_if(rows.first, rows.second, [chrCrc](const BuiltInTables::Release &r) {
            return r.chrCrc == chrCrc;
        });
        if (row != rows.second) {
            found = BuiltInTables::record(*row);
            return true;
        }
    }
    const auto release = std::find_if(releases.begin(), releases.end(), [&](const ReleaseRecord &r) {
        return r.prgCrc == prgCrc && r.chrCrc == chrCrc;
    });
    if (release == releases.end())
        return false;
    found = *release;
    return true;
}

bool CartridgeDatabase::findCartridge(uint32_t prgCrc, uint32_t chrCrc, RomRecord &found) const
{
    // The ROM table is small and keyed by fingerprint: a scan is the cheapest search by checksums.
    const auto matching = [&](const auto &r) {
        return r.prgSize != 0 && r.prgCrc == prgCrc && r.chrCrc == chrCrc;
    };
    if (compiled) {
        const BuiltInTables::Rom *first = nullptr;
        for (const BuiltInTables::Rom &row : BuiltInTables::roms)
            if (matching(row) && (!first || row.order < first->order))
                first = &row;
        if (first) {
            found = BuiltInTables::record(*first);
            return true;
        }
    }
    const auto rom = std::find_if(roms.begin(), roms.end(), matching);
    if (rom == roms.end())
        return false;
    found = *rom;
    return true;
}

bool CartridgeDatabase::holds(const RomRecord &record) const
{
    const auto same = [&](const auto &r) { return sameCartridge(r, record); };
    if (compiled) {
        const auto rows = BuiltInTables::romsWithKey(record.keyCrc);
        if (std::any_of(rows.first, rows.second, same))
            return true;
    }
    return std::any_of(roms.begin(), roms.end(), same);
}

const std::vector<RomRecord> &CartridgeDatabase::romTable() const
{
    if (!compiled)
        return roms;
    return wholeRomTable.get([this] { return wholeTable(BuiltInTables::roms, roms); });
}

const std::vector<ReleaseRecord> &CartridgeDatabase::releaseTable() const
{
    if (!compiled)
        return releases;
    return wholeReleaseTable.get([this] { return wholeTable(BuiltInTables::releases, releases); });
}

uint32_t lookupCartridge(uint32_t keyCrc, CartridgeInfo &info)
{
    return CartridgeDatabase::builtIn().lookup(keyCrc, info);
}
