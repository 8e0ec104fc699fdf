#include "cartdb/cartridgecatalogue.h"

#include "cartdb/userdatafolder.h"

#include <QDateTime>
#include <QDir>
#include <QMutexLocker>

#include <algorithm>

namespace
{

bool sameCartridge(const RomRecord &a, const RomRecord &b)
{
    return a.keyCrc == b.keyCrc && a.prgCrc == b.prgCrc && a.chrCrc == b.chrCrc && a.prgSize == b.prgSize &&
           a.chrSize == b.chrSize;
}

} // namespace

CartridgeCatalogue::CartridgeCatalogue(const QString &dataFolder, const CartridgeDatabase &database,
                                       const KnownDumps &dumps)
    : builtIn(database), builtInDumps(dumps),
      listsFolder(dataFolder.isEmpty() ? QString() : QDir(dataFolder).filePath(QStringLiteral("lists"))),
      learned(dataFolder.isEmpty() ? QString() : QDir(dataFolder).filePath(QStringLiteral("learned.tsv")))
{
}

CartridgeCatalogue &CartridgeCatalogue::user()
{
    static CartridgeCatalogue catalogue(userDataFolder());
    return catalogue;
}

void CartridgeCatalogue::loadLists() const
{
    if (listsLoaded)
        return;
    listsLoaded = true;
    const UserLists lists = listsFolder.isEmpty() ? UserLists() : UserLists::load(listsFolder);
    dumps = lists.records().empty() ? builtInDumps : builtInDumps.withRecords(lists.records());
    loadedLists = lists.lists();
}

void CartridgeCatalogue::loadLearned() const
{
    if (learnedLoaded)
        return;
    learnedLoaded = true;
    QString fault;
    if (!learned.path().isEmpty())
        learnedRows = learned.read(fault);
    if (!fault.isEmpty())
        faults << fault;
}

const KnownDumps &CartridgeCatalogue::knownDumps() const
{
    QMutexLocker lock(&mutex);
    loadLists();
    return dumps;
}

const std::vector<LoadedList> &CartridgeCatalogue::lists() const
{
    QMutexLocker lock(&mutex);
    loadLists();
    return loadedLists;
}

CartridgeDatabase CartridgeCatalogue::database() const
{
    QMutexLocker lock(&mutex);
    loadLearned();
    return builtIn.withRoms(learnedRows);
}

QStringList CartridgeCatalogue::takeFaults() const
{
    QMutexLocker lock(&mutex);
    loadLearned();
    QStringList taken;
    taken.swap(faults);
    return taken;
}

void CartridgeCatalogue::learn(const RomRecord &record, const QString &origin) const
{
    QMutexLocker lock(&mutex);
    loadLearned();
    const auto known = [&](const RomRecord &r) { return sameCartridge(r, record); };
    if (builtIn.holds(record) || std::any_of(learnedRows.begin(), learnedRows.end(), known))
        return;
    learnedRows.push_back(record);
    if (!learned.path().isEmpty() && !learned.append(record, origin))
        faults << QStringLiteral("%1: cannot be written").arg(learned.path());
}

QString CartridgeCatalogue::knownDump(uint32_t prgCrc, uint32_t chrCrc) const
{
    const QString listed = knownDumps().knownDump(prgCrc, chrCrc);
    if (!listed.isEmpty())
        return listed;
    RomRecord rom;
    return builtIn.findCartridge(prgCrc, chrCrc, rom) ? rom.title : QString();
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
