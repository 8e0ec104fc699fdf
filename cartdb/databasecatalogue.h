#pragma once
// The dumps a run can tell as right: every cartridge of the public list, and
// the cartridges of the ROM table (measured from images, homebrew among them).
#include "cartdb/cartridgedatabase.h"
#include "cartdb/knowndumps.h"
#include "operations/dumpcatalogue.h"

class DatabaseCatalogue : public DumpCatalogue
{
  public:
    DatabaseCatalogue(const KnownDumps &dumps, const CartridgeDatabase &database);

    // The built-in known dumps and database.
    static const DatabaseCatalogue &builtIn();

    QString knownDump(uint32_t prgCrc, uint32_t chrCrc) const override;

  private:
    const KnownDumps &dumps;
    const CartridgeDatabase &database;
};
