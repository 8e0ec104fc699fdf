// The table compiler on small tables holding what CMake lists and C++ literals
// treat specially: the arrays it makes give back every text byte for byte,
// every number as the file writes it, and every key in sorted, table order;
// a line the program's reader would refuse stops the build.
#include "cartdb/builtintables.h"

#include <QtTest>

#include <algorithm>

using namespace BuiltInTables;

namespace
{

const QString kTables = QStringLiteral(KESH_SOURCE_DIR "/tests/cartdb/tables/");

template <class Row, class Key> bool sorted(const Table<Row> &table, Key keyOf)
{
    return std::is_sorted(table.begin(), table.end(), [&](const Row &a, const Row &b) {
        return std::make_pair(keyOf(a), a.order) < std::make_pair(keyOf(b), b.order);
    });
}

QStringList titles(const Rom *first, const Rom *last)
{
    QStringList found;
    for (; first != last; ++first)
        found << text(first->title);
    return found;
}

} // namespace

class TestBuiltInTables : public QObject
{
    Q_OBJECT
  private slots:
    void textsComeBackWhole_data();
    void textsComeBackWhole();
    void numbersAreReadAsTheReaderReadsThem();
    void rowsAreSortedAndEqualKeysKeepTableOrder();
    void keysAtBothEndsAreFound();
    void refusesWhatTheReaderRefuses_data();
    void refusesWhatTheReaderRefuses();
};

void TestBuiltInTables::textsComeBackWhole_data()
{
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("expected");
    const Rom &last = roms.rows[roms.size - 1];
    QTest::newRow("semicolon, quotes, brackets, backslash")
        << text(last.title) << QStringLiteral("Last key; a \"quoted\" [title] \\ here");
    QTest::newRow("line ending in CR LF") << text(roms.rows[0].title) << QStringLiteral("Short row");
    const Release &first = *releasesWithPrg(1).first;
    QTest::newRow("ampersand") << text(first.publisher) << QStringLiteral("A & B");
    const Release &second = *releasesWithPrg(5).first;
    QTest::newRow("question marks") << text(second.releaseDate) << QStringLiteral("?\?/?\?=/?\?");
    QTest::newRow("Chinese") << text(second.publisher) << QStringLiteral("任天堂");
    QTest::newRow("Japanese and brackets")
        << text(second.nativeTitle) << QStringLiteral("ドンキーコング [V1.0]");
    QTest::newRow("typographic quotes")
        << text(releasesWithPrg(5).first[1].nativeTitle) << QStringLiteral("\u201cquoted\u201d");
    QTest::newRow("dollar, braces, an open bracket")
        << text(knownDumpsWith(0xFFFFFFFF, 0xFFFFFFFF).first->title)
        << QStringLiteral("Ren & Stimpy - Buckeroo$! ${x} [ (USA)");
    QTest::newRow("non-ASCII Latin") << text(knownDumpsWith(7, 8).first->title) << QStringLiteral("Jingūkan");
}

void TestBuiltInTables::textsComeBackWhole()
{
    QFETCH(QString, found);
    QTEST(found, "expected");
}

void TestBuiltInTables::numbersAreReadAsTheReaderReadsThem()
{
    const RomRecord last = record(roms.rows[roms.size - 1]);
    QCOMPARE(last.prgSize, 16384u); // a leading zero is no octal number
    QCOMPARE(last.prgCrc, 0xABCDu);
    const RomRecord shortRow = record(roms.rows[0]);
    QCOMPARE(shortRow.mapper, 255u);
    QCOMPARE(shortRow.mirType, 4u);
    QVERIFY(!shortRow.boardKnown());
    const RomRecord sameKey = record(*romsWithKey(0x1234).first);
    QCOMPARE(sameKey.submapper, 15u);
    QCOMPARE(sameKey.prgRam, 8192u);
    QCOMPARE(sameKey.chrRam, 8192u);

    const KnownDumpRecord all = record(*knownDumpsWith(7, 8).first);
    QCOMPARE(std::vector<uint32_t>({all.prgSize, all.chrSize, uint32_t(all.mapper), uint32_t(all.submapper),
                                    all.mirType, all.prgRam, all.prgNvram, all.chrRam}),
             std::vector<uint32_t>({1, 2, 1, 2, 4, 3, 4, 5}));
    QCOMPARE(record(*knownDumpsWith(0xFFFFFFFF, 0xFFFFFFFF).first).mapper, -1);
    QCOMPARE(record(*knownDumpsWith(0, 0).first).mapper, 4095);

    const ReleaseRecord release = record(*releasesWithPrg(1).first);
    QCOMPARE(std::vector<uint32_t>(
                 {release.mirType, release.prgKb, release.chrCrc, release.chrKb, release.mapper}),
             std::vector<uint32_t>({0, 16, 2, 8, 0}));
    QCOMPARE(release.saveRam, QStringLiteral("-"));
}

void TestBuiltInTables::rowsAreSortedAndEqualKeysKeepTableOrder()
{
    QCOMPARE(roms.size, size_t(4));
    QCOMPARE(releases.size, size_t(3));
    QCOMPARE(knownDumps.size, size_t(4));
    QVERIFY(sorted(roms, [](const Rom &r) { return r.keyCrc; }));
    QVERIFY(sorted(releases, [](const Release &r) { return r.prgCrc; }));
    QVERIFY(sorted(knownDumps, [](const KnownDump &r) { return uint64_t(r.prgCrc) << 32 | r.chrCrc; }));

    const auto sameKey = romsWithKey(0x1234);
    QCOMPARE(titles(sameKey.first, sameKey.second),
             QStringList({QStringLiteral("Same key, first"), QStringLiteral("Same key, second")}));
    const auto samePrg = releasesWithPrg(5);
    QCOMPARE(samePrg.second - samePrg.first, 2);
    QCOMPARE(text(samePrg.first->englishTitle), QStringLiteral("Second release"));
    const auto samePair = knownDumpsWith(0, 0);
    QCOMPARE(samePair.second - samePair.first, 2);
    QCOMPARE(text(samePair.first->title), QStringLiteral("Pair, first"));
    QCOMPARE(samePair.first->order, 1u);
}

void TestBuiltInTables::keysAtBothEndsAreFound()
{
    QCOMPARE(titles(romsWithKey(0).first, romsWithKey(0).second), QStringList({QStringLiteral("Short row")}));
    QCOMPARE(romsWithKey(0xFFFFFFFF).second - romsWithKey(0xFFFFFFFF).first, 1);
    QCOMPARE(knownDumpsWith(0xFFFFFFFF, 0xFFFFFFFF).second - knownDumpsWith(0xFFFFFFFF, 0xFFFFFFFF).first, 1);
    QCOMPARE(knownDumpsWith(0xFFFFFFFF, 0).first, knownDumpsWith(0xFFFFFFFF, 0).second);
    QCOMPARE(romsWithKey(0x1233).first, romsWithKey(0x1233).second);
    QCOMPARE(releasesWithPrg(2).first, releasesWithPrg(2).second);
}

void TestBuiltInTables::refusesWhatTheReaderRefuses_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("fault");
    const QByteArray good = "Title\t1\t0\t1\t16384\t0\t0\t2\t0\t0\t0\t0\t0\torigin\n";
    QTest::newRow("too few fields") << QByteArray("Title\t1\t0\t1\n")
                                    << "expected 14 tab-separated fields, found 4";
    QTest::newRow("empty title") << QByteArray(good).replace("Title", "") << "title is empty";
    QTest::newRow("CRC of nine digits") << QByteArray(good).replace("\t2\t", "\t123456789\t") << "keyCrc";
    QTest::newRow("CRC not hexadecimal") << QByteArray(good).replace("\t2\t", "\t12g4\t") << "keyCrc";
    QTest::newRow("signed number") << QByteArray(good).replace("16384", "+16384") << "prgSize";
    QTest::newRow("size past 32 bits") << QByteArray(good).replace("16384", "4294967296") << "prgSize";
    QTest::newRow("mapper past 255") << QByteArray(good).replace("\t2\t0\t", "\t2\t256\t") << "mapper";
    QTest::newRow("mirroring code 2") << QByteArray(good).replace("Title\t1", "Title\t2") << "mirType";
    QTest::newRow("empty origin") << QByteArray(good).replace("origin", "") << "origin is empty";
}

void TestBuiltInTables::refusesWhatTheReaderRefuses()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    QFile table(dir.filePath(QStringLiteral("romtable.tsv")));
    QVERIFY(table.open(QIODevice::WriteOnly));
    table.write("#comment\n" + QByteArray("Title\t1\t0\t1\t16384\t0\t0\t2\t0\torigin\n") + line);
    table.close();
    QProcess cmake;
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    const QString output = dir.filePath(QStringLiteral("tables.cpp"));
    cmake.start(QStringLiteral(KESH_CMAKE_COMMAND),
                {QStringLiteral("-DROM_TABLE=") + table.fileName(),
                 QStringLiteral("-DRELEASE_TABLE=") + kTables + QStringLiteral("releasetable.tsv"),
                 QStringLiteral("-DKNOWN_DUMP_TABLE=") + kTables + QStringLiteral("knowndumps.tsv"),
                 QStringLiteral("-DOUTPUT=") + output, QStringLiteral("-P"),
                 QStringLiteral(KESH_SOURCE_DIR "/cartdb/compiletables.cmake")});
    QVERIFY(cmake.waitForFinished(60000));
    const QString said = QString::fromUtf8(cmake.readAll());
    QVERIFY2(cmake.exitCode() != 0, qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("romtable.tsv line 3: ")) && said.contains(fault),
             qPrintable(said));
    QVERIFY(!QFile::exists(output));
}

QTEST_GUILESS_MAIN(TestBuiltInTables)
#include "tst_builtintables.moc"
