#pragma once
// The catalogue of known good dumps from the public cartridge list and the
// user's own lists, indexed by the pair of whole-ROM checksums and, for the
// headerless images of DAT files, by the checksum of PRG followed by CHR.
// Where two records share a pair, the first wins as the title. The built-in
// catalogue searches the compiled table in place; records added to it come
// after the compiled ones.
#include "cartdb/knowndumprecord.h"
#include "cartdb/lazyvalue.h"
#include "operations/dumpcatalogue.h"

#include <QByteArray>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

class KnownDumps : public DumpCatalogue
{
  public:
    KnownDumps() = default;
    explicit KnownDumps(std::vector<KnownDumpRecord> records);
    KnownDumps(const KnownDumps &other) = default;
    KnownDumps &operator=(const KnownDumps &other) = default;

    // Parses the table; a table with a fault stays empty and error names its line.
    static KnownDumps fromText(const QByteArray &text, QString &error);

    // The table compiled into the program.
    static const KnownDumps &builtIn();

    // These records and more after them.
    KnownDumps withRecords(const std::vector<KnownDumpRecord> &more) const;

    QString knownDump(uint32_t prgCrc, uint32_t chrCrc) const override;

    // Every record a reading with these checksums and sizes is, in table order.
    std::vector<const KnownDumpRecord *> matches(uint32_t prgCrc, uint32_t prgSize, uint32_t chrCrc,
                                                 uint32_t chrSize) const;

    // How many records name each mapper; counted on first use.
    const std::map<int, int> &mapperCounts() const;

    // Every record in table order; the compiled ones are copied out on first use.
    const std::vector<KnownDumpRecord> &table() const;

  private:
    void index();

    bool compiled = false; // the compiled table comes first
    std::vector<KnownDumpRecord> records;
    std::unordered_multimap<uint64_t, size_t> byCrcs;
    std::unordered_multimap<uint32_t, size_t> byWholeImage;
    LazyValue<std::vector<KnownDumpRecord>> wholeTable;
    LazyValue<std::map<int, int>> countByMapper;
};
