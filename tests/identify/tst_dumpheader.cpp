// The image header a dump is given: iNES 1 where it can say everything, NES
// 2.0 where the record knows more; and the free images' own NES 2.0 headers
// kept by dump --auto.
#include "device/discovery.h"
#include "operations/inesheader.h"
#include "tests/identify/readingfixture.h"
#include "tests/support/simvolume.h"

#include <tuple>

using Header = std::vector<uint8_t>;

namespace
{

// What a header tells an emulator, with iNES 1's defaults spelt out.
struct Told {
    int mapper, submapper, prgUnits, chrUnits, mirroringBits, battery, prgRam, prgNvram, chrRam;
    bool operator==(const Told &o) const
    {
        return std::tie(mapper, submapper, prgUnits, chrUnits, mirroringBits, battery, prgRam, prgNvram,
                        chrRam) == std::tie(o.mapper, o.submapper, o.prgUnits, o.chrUnits, o.mirroringBits,
                                            o.battery, o.prgRam, o.prgNvram, o.chrRam);
    }
};

char *toString(const Told &t)
{
    return QTest::toString(
        QStringLiteral("mapper %1.%2 PRG %3 CHR %4 mirroring %5 battery %6 RAM %7 NVRAM %8 "
                       "CHR RAM %9")
            .arg(t.mapper)
            .arg(t.submapper)
            .arg(t.prgUnits)
            .arg(t.chrUnits)
            .arg(t.mirroringBits)
            .arg(t.battery)
            .arg(t.prgRam)
            .arg(t.prgNvram)
            .arg(t.chrRam));
}

int ramBytes(int shift)
{
    return shift == 0 ? 0 : 64 << shift;
}

Told told(const Bytes &h)
{
    const bool nes2 = (h[7] & 0x0C) == 0x08;
    Told t{};
    t.mapper = (h[7] & 0xF0) | h[6] >> 4 | (nes2 ? (h[8] & 0x0F) << 8 : 0);
    t.submapper = nes2 ? h[8] >> 4 : 0;
    t.prgUnits = h[4] | (nes2 ? (h[9] & 0x0F) << 8 : 0);
    t.chrUnits = h[5] | (nes2 ? (h[9] >> 4) << 8 : 0);
    t.mirroringBits = h[6] & 0x09;
    t.battery = (h[6] >> 1) & 1;
    t.prgRam = nes2 ? ramBytes(h[10] & 0x0F) : 0;
    t.prgNvram = nes2 ? ramBytes(h[10] >> 4) : t.battery * 8192;
    t.chrRam = nes2 ? ramBytes(h[11] & 0x0F) : (t.chrUnits == 0 ? 8192 : 0);
    return t;
}

} // namespace

class TestDumpHeader : public QObject
{
    Q_OBJECT
  private slots:
    void headerForm_data();
    void headerForm();
    void autoDumpKeepsTheFreeImagesHeaders_data();
    void autoDumpKeepsTheFreeImagesHeaders();

  private:
    QTemporaryDir dir;
};

void TestDumpHeader::headerForm_data()
{
    QTest::addColumn<int>("mapper");
    QTest::addColumn<int>("submapper");
    QTest::addColumn<int>("chrSize");
    QTest::addColumn<int>("saveSize");
    QTest::addColumn<bool>("boardKnown");
    QTest::addColumn<int>("prgRam");
    QTest::addColumn<int>("prgNvram");
    QTest::addColumn<int>("chrRam");
    QTest::addColumn<Header>("bytes6to11");
    QTest::newRow("settings only, battery")
        << 1 << 0 << 0 << 8192 << false << 0 << 0 << 0 << Header{0x12, 0x00, 0, 0, 0, 0};
    QTest::newRow("8 KiB battery RAM stays iNES 1")
        << 1 << 0 << 0 << 8192 << true << 0 << 8192 << 8192 << Header{0x12, 0x00, 0, 0, 0, 0};
    QTest::newRow("32 KiB battery RAM")
        << 1 << 0 << 0 << 32768 << true << 0 << 32768 << 8192 << Header{0x12, 0x08, 0, 0, 0x90, 0x07};
    QTest::newRow("8 KiB of plain work RAM")
        << 1 << 0 << 0 << 8192 << true << 8192 << 0 << 8192 << Header{0x10, 0x08, 0, 0, 0x07, 0x07};
    QTest::newRow("plain work RAM beside battery RAM")
        << 5 << 0 << 8192 << 8192 << true << 8192 << 8192 << 0 << Header{0x52, 0x08, 0, 0, 0x77, 0};
    QTest::newRow("submapper") << 78 << 3 << 65536 << 0 << true << 0 << 0 << 0
                               << Header{0xE0, 0x48, 0x30, 0, 0, 0};
    QTest::newRow("32 KiB CHR RAM") << 28 << 0 << 0 << 0 << true << 0 << 0 << 32768
                                    << Header{0xC0, 0x18, 0, 0, 0, 0x09};
    QTest::newRow("serial EEPROM of 256 bytes")
        << 16 << 0 << 131072 << 8192 << true << 0 << 256 << 0 << Header{0x02, 0x18, 0, 0, 0x20, 0};
}

void TestDumpHeader::headerForm()
{
    QFETCH(Header, bytes6to11);
    ImageFacts facts;
    QFETCH(int, mapper);
    facts.mapper = mapper;
    QFETCH(int, submapper);
    facts.submapper = submapper;
    facts.prgSize = 131072;
    QFETCH(int, chrSize);
    facts.chrSize = chrSize;
    facts.mirType = Horizontal;
    QFETCH(int, saveSize);
    facts.saveSize = saveSize;
    QFETCH(bool, boardKnown);
    facts.boardKnown = boardKnown;
    QFETCH(int, prgRam);
    facts.prgRamSize = prgRam;
    QFETCH(int, prgNvram);
    facts.prgNvramSize = prgNvram;
    QFETCH(int, chrRam);
    facts.chrRamSize = chrRam;
    Header header(16, 0xEE);
    writeInesHeader(header.data(), facts);
    QCOMPARE(Header(header.begin(), header.begin() + 4), (Header{'N', 'E', 'S', 0x1A}));
    QCOMPARE(int(header[4]), 8);
    QCOMPARE(int(header[5]), chrSize / 8192);
    QCOMPARE(Header(header.begin() + 6, header.begin() + 12), bytes6to11);
    QCOMPARE(Header(header.begin() + 12, header.end()), Header(4, 0));
}

void TestDumpHeader::autoDumpKeepsTheFreeImagesHeaders_data()
{
    QTest::addColumn<QString>("name");
    const QDir roms(QStringLiteral(KESH_SHARED_ROMS));
    for (const QString &name : roms.entryList({"*.nes"}, QDir::Files, QDir::Name)) {
        const Bytes image = fileBytes(roms.filePath(name));
        if (image.size() > 16 && (image[7] & 0x0C) == 0x08)
            QTest::newRow(qPrintable(name)) << roms.filePath(name);
    }
    if (QTest::currentDataTag() == nullptr && roms.isEmpty())
        QSKIP("the free images are not at hand");
}

// The twins that the cartridge port cannot tell apart take the list's first entry.
void TestDumpHeader::autoDumpKeepsTheFreeImagesHeaders()
{
    QFETCH(QString, name);
    const Bytes image = fileBytes(name);
    testsupport::SimVolume volume;
    current_drive_letter = 0;
    std::string error;
    QVERIFY2(volume.dumper().insertCartridge(image, {}, error), error.c_str());
    const CartridgeCatalogue catalogue{QString()};
    const QString path = dir.filePath(QFileInfo(name).fileName());
    QString out;
    QCOMPARE(dumpAuto(path, catalogue, out), 0);
    const Bytes dump = fileBytes(path);
    QVERIFY(dump.size() == image.size());
    if (name.endsWith("hm_M1_P128K_C128K_W8K.nes") || name.endsWith("hm_M34_P128K_CR8K_H.nes"))
        QEXPECT_FAIL("", "indistinguishable through the cartridge port from a twin listed first", Continue);
    QCOMPARE(told(dump), told(image));
}

QTEST_GUILESS_MAIN(TestDumpHeader)
#include "tst_dumpheader.moc"
