// The tables' text format, the lookup's first-match and join rules, and the
// records that the built-in data must hold.
#include "cartdb/cartridgedatabase.h"
#include "cartdb/tablefile.h"
#include "operations/crc32.h"
#include "sim/board.h"
#include "tests/support/files.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace
{

RomRecord rom(const char *title, uint32_t key, uint32_t prgCrc, uint32_t prgSize, uint32_t mapper = 4,
              uint32_t mirType = 1)
{
    return RomRecord{title, mirType, 0, prgCrc, prgSize, 0xC0C0C0C0, 8192, key, mapper};
}

ReleaseRecord release(const char *title, uint32_t prgCrc, uint32_t mirType, uint32_t mapper, const char *save)
{
    return ReleaseRecord{title, "1986/8/1", "Publisher", "ネイティブ", mirType, prgCrc,
                         128,   0,          0,           mapper,       save};
}

QByteArray readSourceFile(const char *name)
{
    return testsupport::fileBytes(QStringLiteral(KESH_SOURCE_DIR "/cartdb/data/") + name);
}

// What the dumper reads at CPU $E000-$FFFF after power-on.
bool fingerprintOf(const QString &path, uint32_t &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    std::string error;
    auto board = sim::makeBoard(std::vector<uint8_t>(bytes.begin(), bytes.end()), {}, error);
    if (!board)
        return false;
    std::vector<uint8_t> view(8192);
    for (int i = 0; i < 8192; ++i)
        view[size_t(i)] = board->cpuRead(uint16_t(0xE000 + i));
    key = crc32(view.data(), view.size());
    return true;
}

} // namespace

class TestCartridgeDatabase : public QObject
{
    Q_OBJECT
  private slots:
    void readsWellFormedText();
    void rejectsMalformedText_data();
    void rejectsMalformedText();
    void firstMatchWinsInBothTables();
    void zeroPrgSizeIsNotFoundButFillsFields();
    void releaseReplacesMirroringAndMapper();
    void withoutReleaseTheReleaseFieldsStayEmpty();
    void builtInTablesParse();
    void builtInNamedRecords_data();
    void builtInNamedRecords();
    void builtInIndexFindsFirstRecordOfEachKey();
    void freeImagesAreFoundByFingerprint();
};

void TestCartridgeDatabase::readsWellFormedText()
{
    const QByteArray text =
        "# comment\r\n"
        "Metro-Cross (Japan)\t0\t1\tbdabc4a6\t32768\te94ceeee\t32768\t0403def9\t206\tsrc\r\n"
        "\n"
        "Zero\t4\t0\t0\t0\t00000000\t0\td8f49994\t0\tsrc\n";
    std::vector<RomRecord> rows;
    QString error;
    QVERIFY2(TableFile::readRomTable(text, "t", rows, error), qPrintable(error));
    QCOMPARE(rows.size(), size_t(2));
    const RomRecord &r = rows[0];
    QCOMPARE(r.title, QStringLiteral("Metro-Cross (Japan)"));
    QCOMPARE(r.mirType, 0u);
    QCOMPARE(r.battery, 1u);
    QCOMPARE(r.prgCrc, 0xBDABC4A6u);
    QCOMPARE(r.prgSize, 32768u);
    QCOMPARE(r.chrCrc, 0xE94CEEEEu);
    QCOMPARE(r.keyCrc, 0x0403DEF9u);
    QCOMPARE(r.mapper, 206u);
    QCOMPARE(rows[1].mirType, 4u);

    const QByteArray releaseText =
        "Donkey Kong\t1983/7/15\t任天堂\tドンキーコング [V1.0]\t1\t06d1a012\t16\ta21d7c2e\t8\t0\t-\tsrc\n";
    std::vector<ReleaseRecord> releases;
    QVERIFY2(TableFile::readReleaseTable(releaseText, "t", releases, error), qPrintable(error));
    QCOMPARE(releases.size(), size_t(1));
    QCOMPARE(releases[0].publisher, QStringLiteral("任天堂"));
    QCOMPARE(releases[0].nativeTitle, QStringLiteral("ドンキーコング [V1.0]"));
    QCOMPARE(releases[0].prgCrc, 0x06D1A012u);
    QCOMPARE(releases[0].saveRam, QStringLiteral("-"));
}

void TestCartridgeDatabase::rejectsMalformedText_data()
{
    QTest::addColumn<QByteArray>("badLine");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("too few fields") << QByteArray("T\t1\t0\t0\t16384\t0\t8192\t0\t0\n") << "found 9";
    QTest::newRow("too many fields") << QByteArray("T\t1\t0\t0\t16384\t0\t8192\t0\t0\ts\textra\n")
                                     << "found 11";
    QTest::newRow("bad crc") << QByteArray("T\t1\t0\tzz\t16384\t0\t8192\t0\t0\ts\n") << "field 4 (prgCrc)";
    QTest::newRow("crc too long") << QByteArray("T\t1\t0\t123456789\t16384\t0\t8192\t0\t0\ts\n") << "field 4";
    QTest::newRow("mapper out of range")
        << QByteArray("T\t1\t0\t0\t16384\t0\t8192\t0\t256\ts\n") << "field 9";
    QTest::newRow("submapper out of range")
        << QByteArray("T\t1\t0\t0\t16384\t0\t8192\t0\t4\t16\t0\t0\t0\ts\n") << "field 10 (submapper)";
    QTest::newRow("save size not a number")
        << QByteArray("T\t1\t0\t0\t16384\t0\t8192\t0\t4\t0\t0\t8K\t0\ts\n") << "field 12 (prgNvram)";
    QTest::newRow("mirroring 2") << QByteArray("T\t2\t0\t0\t16384\t0\t8192\t0\t0\ts\n") << "field 2";
    QTest::newRow("negative size") << QByteArray("T\t1\t0\t0\t-5\t0\t8192\t0\t0\ts\n") << "field 5";
    QTest::newRow("empty title") << QByteArray("\t1\t0\t0\t16384\t0\t8192\t0\t0\ts\n")
                                 << "field 1 (title) is empty";
    QTest::newRow("invalid UTF-8") << QByteArray("T\xff\t1\t0\t0\t16384\t0\t8192\t0\t0\ts\n") << "UTF-8";
}

void TestCartridgeDatabase::rejectsMalformedText()
{
    QFETCH(QByteArray, badLine);
    QFETCH(QString, complaint);
    const QByteArray good = "Good\t1\t0\t0\t16384\t0\t8192\t1\t0\ts\n";
    std::vector<RomRecord> rows;
    QString error;
    QVERIFY(!TableFile::readRomTable("# head\n" + good + badLine + good, "romtable.tsv", rows, error));
    QVERIFY(rows.empty());
    QVERIFY2(error.startsWith("romtable.tsv line 3: "), qPrintable(error));
    QVERIFY2(error.contains(complaint), qPrintable(error));

    // A whole database built from a faulty table keeps the other table and reports the fault.
    QStringList errors;
    const QByteArray releaseText = "E\t1983/7/15\tP\tN\t1\t06d1a012\t16\t0\t8\t0\t-\ts\n";
    const CartridgeDatabase db = CartridgeDatabase::fromText(good + badLine, releaseText, errors);
    QCOMPARE(errors.size(), 1);
    QVERIFY(db.romTable().empty());
    QCOMPARE(db.releaseTable().size(), size_t(1));
    CartridgeInfo info;
    QCOMPARE(db.lookup(1, info), 0u);
}

void TestCartridgeDatabase::firstMatchWinsInBothTables()
{
    const CartridgeDatabase db({rom("Other", 7, 0x11, 16384), rom("First", 0x0403DEF9, 0xAA, 32768, 206),
                                rom("Later twin", 0x0403DEF9, 0xAA, 32768, 4)},
                               {release("Unrelated", 0x11, 0, 0, "-"),
                                release("First release", 0xAA, 0, 206, "-"),
                                release("Second release", 0xAA, 3, 4, "SRAM 8KB")});
    CartridgeInfo info;
    QCOMPARE(db.lookup(0x0403DEF9, info), 32768u);
    QCOMPARE(info.title, QStringLiteral("First"));
    QCOMPARE(info.mapper, 206u);
    QCOMPARE(info.mirType, 0u);
    QCOMPARE(info.saveRam, QStringLiteral("-"));
}

void TestCartridgeDatabase::zeroPrgSizeIsNotFoundButFillsFields()
{
    const CartridgeDatabase db(
        {rom("No size", 0xD8F49994, 0xAA, 0, 9, 4), rom("Sized", 0xD8F49994, 0xAA, 32768)},
        {release("Release", 0xAA, 3, 1, "SRAM 8KB")});
    CartridgeInfo info;
    QCOMPARE(db.lookup(0xD8F49994, info), 0u);
    QCOMPARE(info.title, QStringLiteral("No size"));
    QCOMPARE(info.mapper, 9u);
    QCOMPARE(info.mirType, 4u);
    QCOMPARE(info.chrSize, 8192u);
    QVERIFY(info.saveRam.isEmpty());
    QVERIFY(info.releaseDate.isEmpty());
}

void TestCartridgeDatabase::releaseReplacesMirroringAndMapper()
{
    const CartridgeDatabase db({rom("Quest (Japan)", 0x689842E4, 0x0794F2A5, 524288, 1, 1)},
                               {release("Quest", 0x0794F2A5, 3, 4, "SRAM 8KB")});
    CartridgeInfo info;
    QCOMPARE(db.lookup(0x689842E4, info), 524288u);
    QCOMPARE(info.title, QStringLiteral("Quest (Japan)"));
    QCOMPARE(info.mirType, 3u);
    QCOMPARE(info.mapper, 4u);
    QCOMPARE(info.prgCrc, 0x0794F2A5u);
    QCOMPARE(info.chrCrc, 0xC0C0C0C0u);
    QCOMPARE(info.releaseDate, QStringLiteral("1986/8/1"));
    QCOMPARE(info.publisher, QStringLiteral("Publisher"));
    QCOMPARE(info.nativeTitle, QStringLiteral("ネイティブ"));
    QCOMPARE(info.saveRam, QStringLiteral("SRAM 8KB"));
}

void TestCartridgeDatabase::withoutReleaseTheReleaseFieldsStayEmpty()
{
    // A PRG CRC of 0 joins nothing unless a release record has 0 too.
    const CartridgeDatabase db({rom("Lonely", 5, 0, 16384, 66, 0)}, {release("Other", 0x1234, 3, 4, "-")});
    CartridgeInfo info;
    QCOMPARE(db.lookup(5, info), 16384u);
    QCOMPARE(info.title, QStringLiteral("Lonely"));
    QCOMPARE(info.mirType, 0u);
    QCOMPARE(info.mapper, 66u);
    QVERIFY(info.releaseDate.isEmpty() && info.publisher.isEmpty() && info.nativeTitle.isEmpty() &&
            info.saveRam.isEmpty());
}

void TestCartridgeDatabase::builtInTablesParse()
{
    std::vector<RomRecord> roms;
    std::vector<ReleaseRecord> releases;
    QString error;
    QVERIFY2(TableFile::readRomTable(readSourceFile("romtable.tsv"), "romtable.tsv", roms, error),
             qPrintable(error));
    QVERIFY2(
        TableFile::readReleaseTable(readSourceFile("releasetable.tsv"), "releasetable.tsv", releases, error),
        qPrintable(error));
    // The compiled-in copies are the files in the source tree.
    QVERIFY(!roms.empty() && !releases.empty());
    QCOMPARE(CartridgeDatabase::builtIn().romTable().size(), roms.size());
    QCOMPARE(CartridgeDatabase::builtIn().releaseTable().size(), releases.size());
    for (size_t i = 0; i < roms.size(); ++i)
        QCOMPARE(TableFile::romLine(CartridgeDatabase::builtIn().romTable()[i], "-"),
                 TableFile::romLine(roms[i], "-"));
    for (size_t i = 0; i < releases.size(); ++i)
        QCOMPARE(TableFile::releaseLine(CartridgeDatabase::builtIn().releaseTable()[i], "-"),
                 TableFile::releaseLine(releases[i], "-"));
}

void TestCartridgeDatabase::builtInNamedRecords_data()
{
    QTest::addColumn<uint>("key");
    QTest::addColumn<uint>("prgSize");
    QTest::addColumn<QString>("title");
    QTest::addColumn<uint>("mirType");
    QTest::addColumn<uint>("mapper");
    QTest::addColumn<QString>("saveRam");
    QTest::newRow("Donkey Kong") << 0xA121D339u << 16384u << "Donkey Kong (Japan)" << 1u << 0u << "-";
    QTest::newRow("Metro-Cross head record")
        << 0x0403DEF9u << 32768u << "Metro-Cross (Japan)" << 0u << 206u << "-";
    QTest::newRow("Dragon Quest IV") << 0x689842E4u << 524288u
                                     << "Dragon Quest IV - Michibikareshi Monotachi (Japan) (Rev A)" << 3u
                                     << 1u << "SRAM 8KB";
    QTest::newRow("Valkyrie") << 0x2AD80126u << 32768u << "Valkyrie no Bouken - Toki no Kagi Densetsu (Japan)"
                              << 1u << 4u << "-";
    QTest::newRow("all-zero read") << 0xD8F49994u << 32768u << "1991 Du Ma Racing (Asia) (Unl)" << 3u << 132u
                                   << "";
    QTest::newRow("all-0xFF read") << 0xB4293435u << 0u << "" << 0u << 0u << "";
}

void TestCartridgeDatabase::builtInNamedRecords()
{
    QFETCH(uint, key);
    QFETCH(uint, prgSize);
    CartridgeInfo info;
    QCOMPARE(lookupCartridge(key, info), prgSize);
    QTEST(info.title, "title");
    QTEST(uint(info.mirType), "mirType");
    QTEST(uint(info.mapper), "mapper");
    QTEST(info.saveRam, "saveRam");
    if (key == 0xA121D339u) {
        QCOMPARE(info.chrSize, 8192u);
        QCOMPARE(info.releaseDate, QStringLiteral("1983/7/15"));
        QCOMPARE(info.publisher, QStringLiteral("任天堂"));
        QCOMPARE(info.nativeTitle, QStringLiteral("ドンキーコング [V1.0]"));
    }
}

void TestCartridgeDatabase::builtInIndexFindsFirstRecordOfEachKey()
{
    const CartridgeDatabase &db = CartridgeDatabase::builtIn();
    QSet<uint32_t> seen;
    for (const RomRecord &r : db.romTable()) {
        if (seen.contains(r.keyCrc))
            continue;
        seen.insert(r.keyCrc);
        CartridgeInfo info;
        db.lookup(r.keyCrc, info);
        QCOMPARE(info.title, r.title);
        QCOMPARE(info.prgSize, r.prgSize);
    }
}

void TestCartridgeDatabase::freeImagesAreFoundByFingerprint()
{
    const QDir roms(QStringLiteral(KESH_SHARED_ROMS));
    if (roms.entryList({QStringLiteral("*.nes")}, QDir::Files).isEmpty())
        QSKIP("the free test images are absent from " KESH_SHARED_ROMS);
    // Records that the import tool measured from an image name it in their origin column.
    int checked = 0;
    const QList<QByteArray> lines = readSourceFile("romtable.tsv").split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 14 || !fields[13].startsWith("image "))
            continue;
        const QString name = QString::fromUtf8(fields[13].mid(6)).section(';', 0, 0);
        uint32_t key = 0;
        QVERIFY2(fingerprintOf(roms.filePath(name), key), qPrintable(name));
        CartridgeInfo info;
        QVERIFY2(lookupCartridge(key, info) != 0, qPrintable(name));
        QCOMPARE(QString::number(key, 16).rightJustified(8, '0'), QString::fromUtf8(fields[7]));
        ++checked;
    }
    QVERIFY(checked > 0);
}

QTEST_GUILESS_MAIN(TestCartridgeDatabase)
#include "tst_cartdatabase.moc"
