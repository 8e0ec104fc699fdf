#pragma once
// The constant catalogue of known cartridges and its one lookup. Both tables
// keep their order: every search takes the first matching record. The
// built-in database searches the compiled tables in place; records added to it
// come after the compiled ones.
#include "cartdb/cartridgeinfo.h"
#include "cartdb/lazyvalue.h"
#include "cartdb/releaserecord.h"
#include "cartdb/romrecord.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <unordered_map>
#include <vector>

class CartridgeDatabase
{
  public:
    CartridgeDatabase() = default;
    CartridgeDatabase(std::vector<RomRecord> roms, std::vector<ReleaseRecord> releases);

    // Parses both tables; a table with a fault stays empty and its fault joins errors.
    static CartridgeDatabase fromText(const QByteArray &romText, const QByteArray &releaseText,
                                      QStringList &errors);

    // The tables compiled into the program.
    static const CartridgeDatabase &builtIn();

    // These tables with more ROM records after them.
    CartridgeDatabase withRoms(const std::vector<RomRecord> &more) const;

    // info must be all zero. Returns the PRG size of the cartridge found, 0 when
    // none was found or the record found has no PRG size.
    uint32_t lookup(uint32_t keyCrc, CartridgeInfo &info) const;

    // Every record with this fingerprint that counts as found, in table order.
    std::vector<const RomRecord *> candidates(uint32_t keyCrc) const;
    // What the database knows of one record, joined with its release.
    CartridgeInfo infoFor(const RomRecord &record) const;

    // The first release with both checksums, and the first ROM record with them that counts as found.
    bool findRelease(uint32_t prgCrc, uint32_t chrCrc, ReleaseRecord &found) const;
    bool findCartridge(uint32_t prgCrc, uint32_t chrCrc, RomRecord &found) const;
    // Whether the ROM table holds a record of this fingerprint with these checksums and sizes.
    bool holds(const RomRecord &record) const;

    // Every record in table order; the compiled ones are copied out on first use.
    const std::vector<RomRecord> &romTable() const;
    const std::vector<ReleaseRecord> &releaseTable() const;

  private:
    bool compiled = false; // the compiled tables come first
    std::vector<RomRecord> roms;
    std::vector<ReleaseRecord> releases;
    LazyValue<std::vector<RomRecord>> wholeRomTable;
    LazyValue<std::vector<ReleaseRecord>> wholeReleaseTable;
    // Position of the first record for each key, so that an index finds what a scan would.
    std::unordered_map<uint32_t, size_t> firstRomByKey;
    std::unordered_map<uint32_t, size_t> firstReleaseByPrgCrc;
};

// Looks keyCrc up in the built-in database.
uint32_t lookupCartridge(uint32_t keyCrc, CartridgeInfo &info);
