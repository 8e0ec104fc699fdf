#pragma once
// Reads the cartridge software list (an XML file of <software> entries).
#include "cartdb/listentry.h"

#include <QByteArray>
#include <QString>

#include <vector>

class SoftwareList
{
  public:
    // Returns false with a message in error when the file cannot be read or is not well formed;
    // entries then holds the entries complete before the fault.
    static bool read(const QString &path, std::vector<ListEntry> &entries, QString &error);
    // The same for a list already read; path names it in error.
    static bool readText(const QByteArray &text, const QString &path, std::vector<ListEntry> &entries,
                         QString &error);
};
