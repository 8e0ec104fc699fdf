#pragma once
// Reads the cartridge software list (an XML file of <software> entries).
#include "listentry.h"

#include <QString>

#include <vector>

class SoftwareList
{
  public:
    // Returns false with a message in error when the file cannot be read or is not well formed.
    static bool read(const QString &path, std::vector<ListEntry> &entries, QString &error);
};
