// The learned table through the catalogue: what it keeps, what replaces a
// record, what is forgotten, and a table that cannot be written or read.
#include "cartdb/cartridgecatalogue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

VerifiedDump reading(uint32_t keyCrc, int mapper, int chrSize, uint32_t prgCrc)
{
    VerifiedDump dump;
    dump.keyCrc = keyCrc;
    dump.mapper = mapper;
    dump.prgSize = 256 * 1024;
    dump.chrSize = chrSize;
    dump.prgCrc = prgCrc;
    dump.chrCrc = 0x1234;
    dump.ramSize = 8192;
    return dump;
}

} // namespace

class TestLearned : public QObject
{
    Q_OBJECT
  private slots:
    void replacedAndForgotten();
    void writtenWholeOrNotAtAll();
    void onlyARegularFileIsRead();
};

void TestLearned::replacedAndForgotten()
{
    QTemporaryDir dir;
    {
        const CartridgeCatalogue catalogue(dir.path());
        QCOMPARE(catalogue.learnVerifiedDump(reading(0xAB, 265, 0, 0x11)).outcome, LearnResult::Added);
        QCOMPARE(catalogue.learnVerifiedDump(reading(0xAB, 265, 0, 0x11)).outcome, LearnResult::Unchanged);
        const LearnResult replaced = catalogue.learnVerifiedDump(reading(0xAB, 265, 131072, 0x22));
        QCOMPARE(replaced.outcome, LearnResult::Replaced);
        QCOMPARE(replaced.replacedTitle,
                 QStringLiteral("Unknown cartridge, mapper 265, 256 KB + CHR RAM (PRG 00000011)"));
        QCOMPARE(catalogue.learnVerifiedDump(reading(0xCD, 4, 8192, 0x33)).outcome, LearnResult::Added);
    }
    // Read again from the file: mapper numbers past 255 and the save size come back.
    const CartridgeCatalogue catalogue(dir.path());
    const std::vector<LearnedRecord> rows = catalogue.learnedRecords();
    QVERIFY2(catalogue.takeFaults().isEmpty(), "the table it wrote reads back");
    QCOMPARE(int(rows.size()), 2);
    QCOMPARE(rows[0].record.title,
             QStringLiteral("Unknown cartridge, mapper 265, 256 KB + 128 KB (PRG 00000022)"));
    QCOMPARE(rows[0].record.mapper, 265u);
    QCOMPARE(rows[0].record.prgNvram, 8192u);
    QCOMPARE(rows[0].origin, QStringLiteral("dump verified by reads that agreed"));
    QCOMPARE(catalogue.forgetLearned(0xCD, 0x99, 0x1234), QString());
    QCOMPARE(catalogue.forgetLearned(0xCD, 0x33, 0x1234),
             QStringLiteral("Unknown cartridge, mapper 4, 256 KB + 8 KB (PRG 00000033)"));
    QString reason;
    QCOMPARE(catalogue.forget(0xCD, reason), 0);
    QCOMPARE(catalogue.forgetAll(reason), 1);
    QCOMPARE(int(CartridgeCatalogue(dir.path()).learnedRecords().size()), 0);
}

void TestLearned::writtenWholeOrNotAtAll()
{
    if (::geteuid() == 0)
        QSKIP("root writes into a read-only folder");
    QTemporaryDir dir;
    const CartridgeCatalogue catalogue(dir.path());
    QCOMPARE(catalogue.learnVerifiedDump(reading(0xAB, 4, 8192, 0x11)).outcome, LearnResult::Added);
    const QString table = catalogue.learnedPath();
    const QByteArray before = [&] {
        QFile f(table);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const LearnResult failed = catalogue.learnVerifiedDump(reading(0xCD, 4, 8192, 0x22));
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(failed.outcome, LearnResult::Failed);
    QVERIFY2(failed.reason.contains(dir.path()), qPrintable(failed.reason));
    QFile after(table);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
    QCOMPARE(int(catalogue.learnedRecords().size()), 1);
}

void TestLearned::onlyARegularFileIsRead()
{
    QTemporaryDir dir;
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("learned.tsv")).constData(), 0600), 0);
    const CartridgeCatalogue catalogue(dir.path());
    QCOMPARE(int(catalogue.learnedRecords().size()), 0); // would block on a FIFO opened for reading
    const QStringList faults = catalogue.takeFaults();
    QCOMPARE(faults.size(), 1);
    QVERIFY2(faults.first().contains("is not a regular file"), qPrintable(faults.first()));
    QCOMPARE(catalogue.learnVerifiedDump(reading(0xAB, 4, 8192, 0x11)).outcome, LearnResult::Failed);
}

QTEST_GUILESS_MAIN(TestLearned)
#include "tst_learned.moc"
