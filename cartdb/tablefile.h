#pragma once
// The database tables as UTF-8 tab-separated text: one record a line, the
// fields in record order followed by a column naming the record's origin.
// Lines starting with '#' are comments; empty lines are skipped.
#include "cartdb/knowndumprecord.h"
#include "cartdb/releaserecord.h"
#include "cartdb/romrecord.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TableFile
{
  public:
    // Each reader returns false on the first fault, with rows left empty and
    // error naming the table, the line and the field.
    // maxMapper: the built-in tables hold iNES 1 numbers only; the learned
    // table holds whatever the settings offer.
    static bool readRomTable(const QByteArray &text, const QString &name, std::vector<RomRecord> &rows,
                             QString &error, uint32_t maxMapper = 255);
    static bool readReleaseTable(const QByteArray &text, const QString &name,
                                 std::vector<ReleaseRecord> &rows, QString &error);
    static bool readKnownDumpTable(const QByteArray &text, const QString &name,
                                   std::vector<KnownDumpRecord> &rows, QString &error);

    static QByteArray romLine(const RomRecord &r, const QString &origin);
    static QByteArray releaseLine(const ReleaseRecord &r, const QString &origin);
    static QByteArray knownDumpLine(const KnownDumpRecord &r, const QString &origin);
    static const char *romHeader();
    static const char *releaseHeader();
    static const char *knownDumpHeader();
};
