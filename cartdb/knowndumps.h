#pragma once
// The catalogue of known good dumps from the public cartridge list, indexed by
// the pair of whole-ROM checksums. Where two records share a pair, the first wins.
#include "cartdb/knowndumprecord.h"
#include "operations/dumpcatalogue.h"

#include <QByteArray>

#include <cstdint>
#include <unordered_map>
#include <vector>

class KnownDumps : public DumpCatalogue
{
  public:
    KnownDumps() = default;
    explicit KnownDumps(std::vector<KnownDumpRecord> records);

    // Parses the table; a table with a fault stays empty and error names its line.
    static KnownDumps fromText(const QByteArray &text, QString &error);

    // The table compiled into the program, parsed on first use; a fault goes to qCritical.
    static const KnownDumps &builtIn();

    QString knownDump(uint32_t prgCrc, uint32_t chrCrc) const override;

    const std::vector<KnownDumpRecord> &table() const { return records; }

  private:
    std::vector<KnownDumpRecord> records;
    std::unordered_map<uint64_t, size_t> firstByCrcs;
};
