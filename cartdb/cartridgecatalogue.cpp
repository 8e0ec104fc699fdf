#include "cartdb/cartridgecatalogue.h"

#include "cartdb/userdatafolder.h"

#include <QDateTime>
#include <QDir>
#include <QMutexLocker>

#include <algorithm>

namespace
{

KnownDumps withLists(const KnownDumps &builtIn, const UserLists &lists)
{
    std::vector<KnownDumpRecord> records = builtIn.table();
    records.insert(records.end(), lists.records().begin(), lists.records().end());
    return KnownDumps(std::move(records));
}

bool sameCartridge(const RomRecord &a, const RomRecord &b)
{
    return a.keyCrc == b.keyCrc && a.prgCrc == b.prgCrc && a.chrCrc == b.chrCrc && a.prgSize == b.prgSize &&
           a.chrSize == b.chrSize;
}

} // namespace

CartridgeCatalogue::CartridgeCatalogue(const QString &dataFolder, const CartridgeDatabase &database,
                                       const KnownDumps &builtInDumps)
    : builtIn(database),
      learned(dataFolder.isEmpty() ? QString() : QDir(dataFolder).filePath(QStringLiteral("learned.tsv")))
{
    const UserLists lists = dataFolder.isEmpty()
                                ? UserLists()
                                : UserLists::load(QDir(dataFolder).filePath(QStringLiteral("lists")));
    dumps = lists.records().empty() ? builtInDumps : withLists(builtInDumps, lists);
    loadedLists = lists.lists();
    QString fault;
    if (!learned.path().isEmpty())
        learnedRows = learned.read(fault);
    if (!fault.isEmpty())
        faults << fault;
}

CartridgeCatalogue &CartridgeCatalogue::user()
{
    static CartridgeCatalogue catalogue(userDataFolder());
    return catalogue;
}

CartridgeDatabase CartridgeCatalogue::database() const
{
    QMutexLocker lock(&mutex);
    std::vector<RomRecord> roms = builtIn.romTable();
    roms.insert(roms.end(), learnedRows.begin(), learnedRows.end());
    return CartridgeDatabase(std::move(roms), builtIn.releaseTable());
}

QStringList CartridgeCatalogue::takeFaults() const
{
    QMutexLocker lock(&mutex);
    QStringList taken;
    taken.swap(faults);
    return taken;
}

void CartridgeCatalogue::learn(const RomRecord &record, const QString &origin) const
{
    QMutexLocker lock(&mutex);
    const auto known = [&](const RomRecord &r) { return sameCartridge(r, record); };
    if (std::any_of(learnedRows.begin(), learnedRows.end(), known) ||
        std::any_of(builtIn.romTable().begin(), builtIn.romTable().end(), known))
        return;
    learnedRows.push_back(record);
    if (!learned.path().isEmpty() && !learned.append(record, origin))
        faults << QStringLiteral("%1: cannot be written").arg(learned.path());
}

QString CartridgeCatalogue::knownDump(uint32_t prgCrc, uint32_t chrCrc) const
{
    const QString listed = dumps.knownDump(prgCrc, chrCrc);
    if (!listed.isEmpty())
        return listed;
    for (const RomRecord &rom : builtIn.romTable())
        if (rom.prgSize != 0 && rom.prgCrc == prgCrc && rom.chrCrc == chrCrc)
            return rom.title;
    return QString();
}

void CartridgeCatalogue::learnVerifiedDump(const VerifiedDump &dump) const
{
    // A fingerprint the tables know already answers Info; a second record would only cloud it.
    if (!database().candidates(dump.keyCrc).empty())
        return;
    RomRecord record;
    record.title = !dump.title.isEmpty()
                       ? dump.title
                       : tr("Cartridge dumped on %1").arg(QDate::currentDate().toString(Qt::ISODate));
    record.mirType = uint32_t(dump.mirType);
    record.battery = dump.ramSize != 0 ? 1 : 0;
    record.prgCrc = dump.prgCrc;
    record.prgSize = uint32_t(dump.prgSize);
    record.chrCrc = dump.chrCrc;
    record.chrSize = uint32_t(dump.chrSize);
    record.keyCrc = dump.keyCrc;
    record.mapper = uint32_t(dump.mapper);
    learn(record, dump.title.isEmpty() ? QStringLiteral("dump verified by reads that agreed")
                                       : QStringLiteral("dump verified by a known dump's checksums"));
}
