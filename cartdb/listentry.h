#pragma once
// One software entry of the public cartridge list, as far as the import needs it.
#include <QMap>
#include <QString>

#include <cstdint>
#include <vector>

struct RomChunk {
    uint32_t offset = 0;
    uint32_t size = 0;
    uint32_t crc = 0;
    bool hasCrc = false;
    bool crcDamaged = false; // a crc that is not eight hex digits: no checksum to trust
};

// A list's CRC-32 is written as exactly eight hex digits; anything else is damage.
inline bool isCrcText(const QString &text)
{
    if (text.size() != 8)
        return false;
    for (const QChar c : text)
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return false;
    return true;
}

struct ListEntry {
    QString name; // the entry's short name in the list, which traces each record back to it
    QString description;
    QString year;
    QString publisher;
    QString release;  // the list's release text, e.g. "19830715" or "19830715 (JPN), 198606xx (USA)"
    QString altTitle; // the title in Japanese script
    QMap<QString, QString> features; // slot, pcb, mirroring, pin wirings, battery marks
    QMap<QString, uint32_t> areaSizes;
    std::vector<RomChunk> prg;
    std::vector<RomChunk> chr;
};
