// The known-dump table's text, the lookup by both checksums, and rows that the
// built-in table must hold.
#include "cartdb/knowndumps.h"
#include "cartdb/tablefile.h"
#include "tests/support/files.h"

#include <QtTest>

namespace
{

const QByteArray goodRows =
    "Game (Japan)\tbdabc4a6\t32768\te94ceeee\t32768\t206\t0\t0\t0\t0\t0\tlist entry game\n"
    "Quest (Japan)\t0794f2a5\t524288\t00000000\t0\t1\t0\t3\t0\t32768\t8192\tlist entry quest\n"
    "Game (Japan, alt)\tbdabc4a6\t32768\te94ceeee\t32768\t-\t0\t3\t0\t0\t0\tlist entry gamea\n";

std::vector<KnownDumpRecord> sourceTable(QString &error)
{
    std::vector<KnownDumpRecord> rows;
    TableFile::readKnownDumpTable(
        testsupport::fileBytes(QStringLiteral(KESH_SOURCE_DIR "/cartdb/data/knowndumps.tsv")),
        QStringLiteral("knowndumps.tsv"), rows, error);
    return rows;
}

// The first row of the table that is this record.
size_t rowOf(const std::vector<KnownDumpRecord> &rows, const KnownDumpRecord &r)
{
    const QByteArray line = TableFile::knownDumpLine(r, "-");
    return size_t(
        std::find_if(rows.begin(), rows.end(),
                     [&](const KnownDumpRecord &row) { return TableFile::knownDumpLine(row, "-") == line; }) -
        rows.begin());
}

} // namespace

class TestKnownDumps : public QObject
{
    Q_OBJECT
  private slots:
    void readsWellFormedText();
    void rejectsMalformedText_data();
    void rejectsMalformedText();
    void looksUpBothChecksums_data();
    void looksUpBothChecksums();
    void builtInTableParses();
    void builtInTableIsTheSourceFile();
    void builtInNamedDumps_data();
    void builtInNamedDumps();
    void builtInSplitChipsMatchTheOneChipCartridge();
    void builtInIndexFindsFirstRowOfEachPair();
};

void TestKnownDumps::readsWellFormedText()
{
    QString error;
    const KnownDumps dumps = KnownDumps::fromText("# comment\r\n" + goodRows + "\r\n\n", error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(dumps.table().size(), size_t(3));
    const KnownDumpRecord &r = dumps.table()[0];
    QCOMPARE(r.title, QStringLiteral("Game (Japan)"));
    QCOMPARE(r.prgCrc, 0xBDABC4A6u);
    QCOMPARE(r.prgSize, 32768u);
    QCOMPARE(r.chrCrc, 0xE94CEEEEu);
    QCOMPARE(r.chrSize, 32768u);
    QCOMPARE(r.mapper, 206);
    QCOMPARE(r.mirType, 0u);
    const KnownDumpRecord &quest = dumps.table()[1];
    QCOMPARE(quest.chrSize, 0u);
    QCOMPARE(quest.prgNvram, 32768u);
    QCOMPARE(quest.chrRam, 8192u);
    QVERIFY(quest.battery());
    QCOMPARE(dumps.table()[2].mapper, -1);

    // What the import writes reads back the same.
    std::vector<KnownDumpRecord> rows;
    QVERIFY(TableFile::readKnownDumpTable(
        TableFile::knownDumpHeader() + TableFile::knownDumpLine(r, "list entry x"), "t", rows, error));
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows[0].title, r.title);
    QCOMPARE(rows[0].prgCrc, r.prgCrc);
    QCOMPARE(rows[0].chrCrc, r.chrCrc);
    QCOMPARE(rows[0].chrSize, r.chrSize);
    QVERIFY(TableFile::readKnownDumpTable(TableFile::knownDumpLine(quest, "q") +
                                              TableFile::knownDumpLine(dumps.table()[2], "a"),
                                          "t", rows, error));
    QCOMPARE(rows[0].prgNvram, quest.prgNvram);
    QCOMPARE(rows[0].mirType, quest.mirType);
    QCOMPARE(rows[1].mapper, -1);
}

void TestKnownDumps::rejectsMalformedText_data()
{
    QTest::addColumn<QByteArray>("badLine");
    QTest::addColumn<QString>("complaint");
    const QByteArray board = "\t4\t0\t3\t0\t8192\t0";
    QTest::newRow("too few fields") << QByteArray("T\t1\t16384\t0\t0\n") << "found 5";
    QTest::newRow("too many fields") << "T\t1\t16384\t0\t0" + board + "\ts\textra\n"
                                     << "found 13";
    QTest::newRow("old table without the board") << QByteArray("T\t1\t16384\t0\t0\ts\n") << "found 6";
    QTest::newRow("bad PRG crc") << "T\tzz\t16384\t0\t0" + board + "\ts\n"
                                 << "field 2 (prgCrc)";
    QTest::newRow("CHR crc too long") << "T\t1\t16384\t123456789\t0" + board + "\ts\n"
                                      << "field 4 (chrCrc)";
    QTest::newRow("negative size") << "T\t1\t-5\t0\t0" + board + "\ts\n"
                                   << "field 3 (prgSize)";
    QTest::newRow("CHR size not a number") << "T\t1\t16384\t0\t8K" + board + "\ts\n"
                                           << "field 5 (chrSize)";
    QTest::newRow("mapper neither number nor -")
        << QByteArray("T\t1\t16384\t0\t0\tx\t0\t3\t0\t0\t0\ts\n") << "field 6 (mapper)";
    QTest::newRow("mirroring code 2")
        << QByteArray("T\t1\t16384\t0\t0\t4\t0\t2\t0\t0\t0\ts\n") << "field 8 (mirType)";
    QTest::newRow("save size not a number")
        << QByteArray("T\t1\t16384\t0\t0\t4\t0\t3\t0\t8K\t0\ts\n") << "field 10 (prgNvram)";
    QTest::newRow("empty title") << "\t1\t16384\t0\t0" + board + "\ts\n"
                                 << "field 1 (title) is empty";
    QTest::newRow("no origin") << "T\t1\t16384\t0\t0" + board + "\t\n"
                               << "field 12 (origin) is empty";
    QTest::newRow("invalid UTF-8") << "T\xff\t1\t16384\t0\t0" + board + "\ts\n"
                                   << "UTF-8";
}

void TestKnownDumps::rejectsMalformedText()
{
    QFETCH(QByteArray, badLine);
    QFETCH(QString, complaint);
    QString error;
    const KnownDumps dumps = KnownDumps::fromText(
        "# head\n" + goodRows.left(goodRows.indexOf('\n') + 1) + badLine + goodRows, error);
    QVERIFY2(error.startsWith("knowndumps.tsv line 3: "), qPrintable(error));
    QVERIFY2(error.contains(complaint), qPrintable(error));
    QVERIFY(dumps.table().empty());
    QVERIFY(dumps.knownDump(0xBDABC4A6, 0xE94CEEEE).isEmpty());
}

void TestKnownDumps::looksUpBothChecksums_data()
{
    QTest::addColumn<uint>("prgCrc");
    QTest::addColumn<uint>("chrCrc");
    QTest::addColumn<QString>("title");
    QTest::newRow("both right, first of two twins") << 0xBDABC4A6u << 0xE94CEEEEu << "Game (Japan)";
    QTest::newRow("PRG right, CHR wrong") << 0xBDABC4A6u << 0xE94CEEEFu << "";
    QTest::newRow("CHR right, PRG wrong") << 0xBDABC4A7u << 0xE94CEEEEu << "";
    QTest::newRow("the two checksums swapped") << 0xE94CEEEEu << 0xBDABC4A6u << "";
    QTest::newRow("without CHR ROM") << 0x0794F2A5u << 0u << "Quest (Japan)";
    QTest::newRow("CHR read where the cartridge has none") << 0x0794F2A5u << 0xE94CEEEEu << "";
    QTest::newRow("unknown") << 0u << 0u << "";
}

void TestKnownDumps::looksUpBothChecksums()
{
    QFETCH(uint, prgCrc);
    QFETCH(uint, chrCrc);
    QString error;
    const KnownDumps dumps = KnownDumps::fromText(goodRows, error);
    const DumpCatalogue &catalogue = dumps;
    QTEST(catalogue.knownDump(prgCrc, chrCrc), "title");
}

void TestKnownDumps::builtInTableParses()
{
    QString error;
    const std::vector<KnownDumpRecord> rows = sourceTable(error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The whole list, not only the Famicom releases; the compiled-in copy is the file in the source tree.
    QVERIFY(rows.size() > 4000);
    QCOMPARE(KnownDumps::builtIn().table().size(), rows.size());
}

void TestKnownDumps::builtInTableIsTheSourceFile()
{
    QString error;
    const std::vector<KnownDumpRecord> rows = sourceTable(error);
    const KnownDumps &dumps = KnownDumps::builtIn();
    QCOMPARE(dumps.table().size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const KnownDumpRecord &r = rows[i];
        QCOMPARE(TableFile::knownDumpLine(dumps.table()[i], "-"), TableFile::knownDumpLine(r, "-"));
        // Every record is found where the sorted table keeps it, among its pair's records in table order.
        const std::vector<const KnownDumpRecord *> found =
            dumps.matches(r.prgCrc, r.prgSize, r.chrCrc, r.chrSize);
        const auto same = [&](const KnownDumpRecord *m) {
            return TableFile::knownDumpLine(*m, "-") == TableFile::knownDumpLine(r, "-");
        };
        QVERIFY2(std::any_of(found.begin(), found.end(), same), qPrintable(r.title));
        QVERIFY(std::is_sorted(found.begin(), found.end(),
                               [&](const KnownDumpRecord *a, const KnownDumpRecord *b) {
                                   return rowOf(rows, *a) < rowOf(rows, *b);
                               }));
    }
}

void TestKnownDumps::builtInNamedDumps_data()
{
    QTest::addColumn<uint>("prgCrc");
    QTest::addColumn<uint>("chrCrc");
    QTest::addColumn<QString>("title");
    QTest::newRow("Super Mario Bros.") << 0x5CF548D3u << 0x867B51ADu << "Super Mario Bros. (World)";
    QTest::newRow("its European revision, same CHR")
        << 0x967A605Fu << 0x867B51ADu << "Super Mario Bros. (Europe, rev. A)";
    QTest::newRow("Donkey Kong, PRG of 16 KiB") << 0x06D1A012u << 0xA21D7C2Eu << "Donkey Kong (Japan)";
    QTest::newRow("Dragon Quest IV, no CHR ROM")
        << 0x0794F2A5u << 0u << "Dragon Quest IV - Michibikareshi Monotachi (Japan, rev. A)";
    QTest::newRow("Super Mario Bros. PRG with a wrong CHR") << 0x5CF548D3u << 0xA21D7C2Eu << "";
}

void TestKnownDumps::builtInNamedDumps()
{
    QFETCH(uint, prgCrc);
    QFETCH(uint, chrCrc);
    QTEST(KnownDumps::builtIn().knownDump(prgCrc, chrCrc), "title");
}

void TestKnownDumps::builtInSplitChipsMatchTheOneChipCartridge()
{
    // The list gives this board's PRG as four 128 KiB chips; combined they must
    // be the PRG of the one-chip board listed just before it.
    const std::vector<KnownDumpRecord> &rows = KnownDumps::builtIn().table();
    const auto split = std::find_if(rows.begin(), rows.end(), [](const KnownDumpRecord &r) {
        return r.title == QLatin1String("Kirby's Adventure (USA, TKEPROM PCB)");
    });
    QVERIFY(split != rows.end());
    QCOMPARE(split->prgCrc, 0x9077A623u);
    QCOMPARE(split->prgSize, 524288u);
    QCOMPARE(split->chrCrc, 0x7EDAE6F3u);
    QCOMPARE(KnownDumps::builtIn().knownDump(split->prgCrc, split->chrCrc),
             QStringLiteral("Kirby's Adventure (USA)"));
}

void TestKnownDumps::builtInIndexFindsFirstRowOfEachPair()
{
    const KnownDumps &dumps = KnownDumps::builtIn();
    QSet<QPair<uint32_t, uint32_t>> seen;
    for (const KnownDumpRecord &r : dumps.table()) {
        const QPair<uint32_t, uint32_t> pair(r.prgCrc, r.chrCrc);
        if (seen.contains(pair))
            continue;
        seen.insert(pair);
        QCOMPARE(dumps.knownDump(r.prgCrc, r.chrCrc), r.title);
    }
}

QTEST_GUILESS_MAIN(TestKnownDumps)
#include "tst_knowndumps.moc"
