// A dumper that stops answering in mid-dump, without going away: the run
// ends by itself with one line, or at once on Cancel, whether the script runs
// in the program or in a script child, and the target file stays as it was.
#include "tests/support/blockingplatform.h"
#include "tests/support/files.h"
#include "tests/support/nesimage.h"
#include "tests/support/simvolume.h"

#include "device/boundedcall.h"
#include "operations/famicomthread.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

namespace
{

constexpr int KiB = 1024;
constexpr int kLimitMs = 500;
const QString kShippedScripts = QStringLiteral(KESH_SOURCE_DIR "/mapper/scripts");
const QByteArray kUsersFile("the user's own file");
const QString kStopped = QStringLiteral("The dumper stopped answering. Check its cable and try again.");
const QString kCancelled = QStringLiteral("Cancelled by the user.");

} // namespace

class TestFrozenDrive : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void endsWithALine_data();
    void endsWithALine();

  private:
    QTemporaryDir dir;
    std::unique_ptr<testsupport::SimVolume> volume;
};

void TestFrozenDrive::initTestCase()
{
    QVERIFY(dir.isValid());
    volume = std::make_unique<testsupport::SimVolume>();
    std::string error;
    QVERIFY(volume->dumper().insertCartridge(testsupport::makeNesImage(0, 32 * KiB, 8 * KiB), {}, error));
    // A changed copy of the board's script is not the program's own: it runs in a child.
    QFile changed(dir.filePath("0.nut"));
    QVERIFY(changed.open(QIODevice::WriteOnly));
    changed.write(testsupport::fileBytes(kShippedScripts + "/0.nut") + "\n// changed\n");
    set_exchange_limit_ms(kLimitMs);
}

void TestFrozenDrive::cleanupTestCase()
{
    set_exchange_limit_ms(0);
    volume.reset();
}

void TestFrozenDrive::endsWithALine_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("frozenAt"); // the exchange that never returns
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("last");
    const QString own = kShippedScripts + "/0.nut";
    const QString child = dir.filePath("0.nut");
    for (const int at : {3, 5}) {
        QTest::newRow(qPrintable(QString("program, exchange %1").arg(at))) << own << at << false << kStopped;
        QTest::newRow(qPrintable(QString("child, exchange %1").arg(at))) << child << at << false << kStopped;
    }
    QTest::newRow("program, cancelled") << own << 5 << true << kCancelled;
    QTest::newRow("child, cancelled") << child << 5 << true << kCancelled;
}

void TestFrozenDrive::endsWithALine()
{
    QFETCH(QString, script);
    QFETCH(int, frozenAt);
    QFETCH(bool, cancel);
    QFETCH(QString, last);
    const QString target = dir.filePath("frozen.nes");
    QFile::remove(target);
    {
        QFile users(target);
        QVERIFY(users.open(QIODevice::WriteOnly) && users.write(kUsersFile) == kUsersFile.size());
    }
    testsupport::BlockingPlatform frozen;
    FamicomThread worker;
    worker.operation = DumpRom;
    worker.prgSize = 32 * KiB;
    worker.chrSize = 8 * KiB;
    worker.filePath = target;
    worker.scriptPath = script;
    QStringList lines;
    QList<int> results;
    QObject::connect(
        &worker, &FamicomThread::log, &worker, [&lines](const QString &line) { lines << line; },
        Qt::DirectConnection);
    QObject::connect(
        &worker, &FamicomThread::error, &worker, [&results](int err) { results << err; },
        Qt::DirectConnection);
    frozen.blockFrom(frozenAt);
    worker.start();
    QTRY_VERIFY_WITH_TIMEOUT(frozen.held() > 0 || worker.isFinished(), 20000);
    QVERIFY2(frozen.held() > 0, qPrintable(lines.join('|')));
    QElapsedTimer clock;
    clock.start();
    if (cancel)
        worker.canceled();
    // Cancel must not wait for the exchange limit; the limit must end the run without one.
    const bool ended = worker.wait(cancel ? 2000 : kLimitMs + 5000);
    const qint64 took = clock.elapsed();
    frozen.release();
    if (!ended)
        worker.wait();
    QVERIFY2(ended, qPrintable(QString::number(took) + ' ' + lines.join('|')));
    QCOMPARE(results, QList<int>{0});
    QVERIFY2(!lines.isEmpty() && lines.last() == last, qPrintable(lines.join('|')));
    QCOMPARE(lines.count(kStopped) + lines.count(kCancelled), 1);
    QCOMPARE(testsupport::fileBytes(target), kUsersFile);
    QTRY_COMPARE(device_stalled(), 0);
}

QTEST_GUILESS_MAIN(TestFrozenDrive)
#include "tst_frozendrive.moc"
