#include "cartdb/knowndumps.h"

#include "cartdb/tablefile.h"

#include <QFile>
#include <QtGlobal>

namespace
{

uint64_t crcPair(uint32_t prgCrc, uint32_t chrCrc)
{
    return uint64_t(prgCrc) << 32 | chrCrc;
}

} // namespace

static void initCartdbResources()
{
    // The resources of a static library are linked only when something names them;
    // registering them a second time is harmless.
    Q_INIT_RESOURCE(cartdb);
}

KnownDumps::KnownDumps(std::vector<KnownDumpRecord> rows) : records(std::move(rows))
{
    firstByCrcs.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        firstByCrcs.emplace(crcPair(records[i].prgCrc, records[i].chrCrc), i);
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
        initCartdbResources();
        QFile file(QStringLiteral(":/cartdb/knowndumps.tsv"));
        if (!file.open(QIODevice::ReadOnly)) {
            qCritical("known dumps: %s cannot be opened", qPrintable(file.fileName()));
            return KnownDumps();
        }
        QString error;
        KnownDumps loaded = fromText(file.readAll(), error);
        if (!error.isEmpty())
            qCritical("known dumps: %s", qPrintable(error));
        return loaded;
    }();
    return catalogue;
}

QString KnownDumps::knownDump(uint32_t prgCrc, uint32_t chrCrc) const
{
    const auto found = firstByCrcs.find(crcPair(prgCrc, chrCrc));
    return found == firstByCrcs.end() ? QString() : records[found->second].title;
}
