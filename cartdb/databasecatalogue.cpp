#include "cartdb/databasecatalogue.h"

DatabaseCatalogue::DatabaseCatalogue(const KnownDumps &dumps, const CartridgeDatabase &database)
    : dumps(dumps), database(database)
{
}

const DatabaseCatalogue &DatabaseCatalogue::builtIn()
{
    static const DatabaseCatalogue catalogue(KnownDumps::builtIn(), CartridgeDatabase::builtIn());
    return catalogue;
}

QString DatabaseCatalogue::knownDump(uint32_t prgCrc, uint32_t chrCrc) const
{
    const QString listed = dumps.knownDump(prgCrc, chrCrc);
    if (!listed.isEmpty())
        return listed;
    for (const RomRecord &rom : database.romTable())
        if (rom.prgSize != 0 && rom.prgCrc == prgCrc && rom.chrCrc == chrCrc)
            return rom.title;
    return QString();
}
