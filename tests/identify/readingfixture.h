#pragma once
// What the tests of identification by reading share: a settings target that
// keeps what it is given, software-list entries of generated cartridges, and
// keshdump's dump --auto run in-process.
#include "cli/cartridgecommand.h"
#include "cli/terminaloutput.h"
#include "identify/identification.h"
#include "operations/crc32.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cstdio>

using Bytes = std::vector<uint8_t>;

class RecordingSettings : public SettingsTarget
{
  public:
    int mapper = -1;
    int prgSize = -1;
    int chrSize = -1;
    int ramSize = -1;
    int mirType = -1;
    bool confirmed = true;
    ExpectedDump expected;

    bool getCheckType() const override { return false; }
    void selectMmcType(int v) override { mapper = v; }
    void selectPrgSize(int v) override { prgSize = v; }
    void selectChrSize(int v) override { chrSize = v; }
    void selectMirType(int v) override { mirType = v; }
    void setPrgCRC(int) override {}
    void selectRamSize(int v) override { ramSize = v; }
    void setExpectedDump(const ExpectedDump &dump) override { expected = dump; }
    void setConfirmed(bool value) override { confirmed = value; }
};

// The lines an identification logs.
inline QStringList identify(const CartridgeCatalogue &catalogue, SettingsTarget &settings,
                            const IdentificationControl &control = {})
{
    QStringList log;
    identifyCartridge([&log](const QString &line) { log << line; }, settings, catalogue, control);
    return log;
}

struct Cart {
    int mapper;
    const char *slot; // the list's board kind; empty: a board the list names no mapper for
    int prgSize;
    int chrSize;
    const char *features = ""; // further board features of the list's entry
};

inline uint32_t crcOf(const Bytes &image, size_t offset, size_t size)
{
    return crc32(image.data() + offset, size);
}

inline QString hex(uint32_t v)
{
    return QString::number(v, 16).rightJustified(8, QLatin1Char('0'));
}

inline QString title(const Cart &cart)
{
    return QStringLiteral("Generated %1 (%2K, %3K)")
        .arg(cart.mapper)
        .arg(cart.prgSize / 1024)
        .arg(cart.chrSize / 1024);
}

// One software entry for a cartridge, as the public list writes it.
inline QString softwareEntry(const QString &name, const QString &description, const Cart &cart,
                             const Bytes &image, const QString &extraAreas = QString())
{
    const uint32_t prgCrc = crcOf(image, 16, size_t(cart.prgSize));
    QString part = QStringLiteral("<feature name=\"slot\" value=\"%1\"/>").arg(QLatin1String(cart.slot));
    part += QLatin1String(cart.features);
    part += QStringLiteral("<dataarea name=\"prg\" size=\"%1\"><rom name=\"p\" size=\"%1\" crc=\"%2\" "
                           "offset=\"0\"/></dataarea>")
                .arg(cart.prgSize)
                .arg(hex(prgCrc));
    if (cart.chrSize != 0)
        part += QStringLiteral("<dataarea name=\"chr\" size=\"%1\"><rom name=\"c\" size=\"%1\" crc=\"%2\" "
                               "offset=\"0\"/></dataarea>")
                    .arg(cart.chrSize)
                    .arg(hex(crcOf(image, 16 + size_t(cart.prgSize), size_t(cart.chrSize))));
    return QStringLiteral("<software name=\"%1\"><description>%2</description><year>1988</year>"
                          "<publisher>Maker</publisher><part name=\"cart\" interface=\"nes_cart\">%3%4</part>"
                          "</software>\n")
        .arg(name, description, part, extraAreas);
}

inline void writeList(const QString &folder, const QString &fileName, const QString &entries)
{
    QDir().mkpath(folder + "/lists");
    QFile file(folder + "/lists/" + fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        ("<?xml version=\"1.0\"?>\n<softwarelist name=\"mine\">\n" + entries + "</softwarelist>\n").toUtf8());
}

inline Bytes fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
}

// A keshdump command in-process against the test's catalogue.
inline int keshdump(const QStringList &arguments, const CartridgeCatalogue &catalogue, QString &out)
{
    FILE *stream = std::tmpfile();
    CliRequest request = CommandLine::parse(arguments);
    int status = 0;
    {
        TerminalOutput output(stream, stream);
        status = CartridgeCommand(request, output, catalogue).run();
    }
    std::rewind(stream);
    QByteArray text;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, stream)) > 0)
        text.append(chunk, int(got));
    std::fclose(stream);
    out = QString::fromUtf8(text);
    return status;
}

inline int dumpAuto(const QString &path, const CartridgeCatalogue &catalogue, QString &out)
{
    return keshdump({"dump", path, "--auto"}, catalogue, out);
}

// The image's PRG and CHR equal the cartridge's.
inline void compareRoms(const Bytes &dump, const Bytes &cart)
{
    QCOMPARE(dump.size(), cart.size());
    QVERIFY(std::equal(cart.begin() + 16, cart.end(), dump.begin() + 16));
}
