#include "cartdb/softwarelist.h"

#include "operations/userfile.h"

#include <QXmlStreamReader>

namespace
{

RomChunk readRom(const QXmlStreamAttributes &a)
{
    RomChunk chunk;
    chunk.offset = a.value("offset").toString().toUInt(nullptr, 0);
    chunk.size = a.value("size").toString().toUInt(nullptr, 0);
    const QString crc = a.value("crc").toString();
    chunk.crcDamaged = a.hasAttribute("crc") && !isCrcText(crc);
    chunk.hasCrc = a.hasAttribute("crc") && !chunk.crcDamaged;
    chunk.crc = chunk.hasCrc ? crc.toUInt(nullptr, 16) : 0;
    return chunk;
}

void readPart(QXmlStreamReader &xml, ListEntry &entry)
{
    QString area;
    while (xml.readNextStartElement() || (xml.isEndElement() && xml.name() != QLatin1String("part"))) {
        if (xml.isEndElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("feature")) {
            entry.features.insert(a.value("name").toString(), a.value("value").toString());
            xml.skipCurrentElement();
        } else if (xml.name() == QLatin1String("dataarea")) {
            area = a.value("name").toString();
            entry.areaSizes.insert(area, a.value("size").toString().toUInt(nullptr, 0));
        } else if (xml.name() == QLatin1String("rom")) {
            // Entries without a name repeat or continue a chip ("reload", "continue"); they add no data.
            if (a.hasAttribute("name") && (area == QLatin1String("prg") || area == QLatin1String("chr")))
                (area == QLatin1String("prg") ? entry.prg : entry.chr).push_back(readRom(a));
            xml.skipCurrentElement();
        } else {
            xml.skipCurrentElement();
        }
    }
}

ListEntry readSoftware(QXmlStreamReader &xml)
{
    ListEntry entry;
    entry.name = xml.attributes().value("name").toString();
    bool firstPart = true;
    while (xml.readNextStartElement()) {
        const auto tag = xml.name();
        if (tag == QLatin1String("description")) {
            entry.description = xml.readElementText();
        } else if (tag == QLatin1String("year")) {
            entry.year = xml.readElementText();
        } else if (tag == QLatin1String("publisher")) {
            entry.publisher = xml.readElementText();
        } else if (tag == QLatin1String("info")) {
            const QString key = xml.attributes().value("name").toString();
            const QString value = xml.attributes().value("value").toString();
            if (key == QLatin1String("release"))
                entry.release = value;
            else if (key == QLatin1String("alt_title"))
                entry.altTitle = value;
            xml.skipCurrentElement();
        } else if (tag == QLatin1String("part") && firstPart) {
            firstPart = false;
            readPart(xml, entry);
        } else {
            xml.skipCurrentElement();
        }
    }
    return entry;
}

} // namespace

bool SoftwareList::read(const QString &path, std::vector<ListEntry> &entries, QString &error)
{
    QByteArray text;
    QString reason;
    if (!readRegularFile(path, text, &reason)) {
        error = path + QStringLiteral(": ") + reason;
        return false;
    }
    return readText(text, path, entries, error);
}

bool SoftwareList::readText(const QByteArray &text, const QString &path, std::vector<ListEntry> &entries,
                            QString &error)
{
    QXmlStreamReader xml(text);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("software"))
            continue;
        ListEntry entry = readSoftware(xml);
        // An entry cut short by a fault could name half of its ROM.
        if (!xml.hasError())
            entries.push_back(std::move(entry));
    }
    if (xml.hasError()) {
        error = QStringLiteral("%1 line %2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    return true;
}
