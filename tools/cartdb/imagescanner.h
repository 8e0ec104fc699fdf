#pragma once
// Reads a folder of iNES images and measures each one as the dumper would
// see the cartridge: its fingerprint comes from the simulated board's
// power-on state, never from a guess about which bank shows at $E000.
#include "cartdb/romrecord.h"

#include <QString>
#include <QStringList>

#include <vector>

struct ScannedImage {
    QString fileName;
    RomRecord record; // title left empty
};

class ImageScanner
{
  public:
    // Images that cannot be read or that no simulated board takes are left out, each with a line in skipped.
    static std::vector<ScannedImage> scan(const QString &folder, QStringList &skipped);

    // One image; false with the reason in error.
    static bool measure(const QByteArray &file, RomRecord &record, QString &error);
};
