#pragma once
// The cartridges the program learned: identified by reading, or dumped with
// the user's settings and verified. A plain TSV with the ROM table's columns
// in the user's data folder, so that the next Info of the cartridge is one
// fingerprint read. Always written whole: a failed write leaves the table as it was.
#include "cartdb/romrecord.h"

#include <QString>

#include <vector>

struct LearnedRecord {
    RomRecord record;
    QString origin; // how it was learned
};

class LearnedTable
{
  public:
    explicit LearnedTable(const QString &path);

    // The records that read; lines that do not are left out and named once in
    // fault. Anything there but a regular file is left unopened and named in fault.
    std::vector<LearnedRecord> read(QString &fault) const;
    // Replaces the table by these records, creating its folder when needed;
    // false with the reason when it could not be written.
    bool write(const std::vector<LearnedRecord> &records, QString &reason) const;

    const QString &path() const { return file; }

  private:
    QString file;
};
