// Mapper scripts that crash or hang their engine, run through the worker on
// an in-process drive: each run ends by itself with one line and a failure,
// leaves the user's file alone, and Cancel ends a script that never returns.
// The program's own scripts run in its process; a changed one must not.
#include "tests/support/files.h"
#include "tests/support/hostilescripts.h"
#include "tests/support/nesimage.h"
#include "tests/support/simvolume.h"

#include "operations/famicomthread.h"
#include "scripting/scriptsupervisor.h"
#include "scripting/shippedscripts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <thread>

Q_DECLARE_METATYPE(testsupport::HostileEnding)

namespace
{

constexpr int KiB = 1024;
constexpr std::chrono::milliseconds kQuietLimit{1000};
// Far above the quiet limit and a crash, far below a hang.
constexpr qint64 kEndsWithinMs = 15000;
const QByteArray kUsersFile("the user's own file");
const QString kShippedScripts = QStringLiteral(KESH_SOURCE_DIR "/mapper/scripts");

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct Run {
    QStringList lines;
    QList<int> results;
    qint64 elapsedMs = 0;
};

} // namespace

class TestHostileScripts : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void endsWithALine_data();
    void endsWithALine();
    void cancelEndsAOneLineLoop();
    void nextRunWorksAfterACrash();
    void standardStreamsAreNotThePipe();
    void everyShippedScriptIsKnown();
    void changedShippedScriptRunsInAChild_data();
    void changedShippedScriptRunsInAChild();
    void fifoAsTheScriptEndsInTheChild();

  private:
    Run run(const QString &source, std::chrono::milliseconds cancelAfter = std::chrono::milliseconds(0));
    Run runFile(const QString &scriptPath,
                std::chrono::milliseconds cancelAfter = std::chrono::milliseconds(0));
    QString fifo() const { return dir.filePath("fifo"); }

    QTemporaryDir dir;
    std::unique_ptr<testsupport::SimVolume> volume;
};

void TestHostileScripts::initTestCase()
{
    QVERIFY(dir.isValid());
    QCOMPARE(::mkfifo(fifo().toLocal8Bit().constData(), 0600), 0);
    volume = std::make_unique<testsupport::SimVolume>();
    std::string error;
    QVERIFY(volume->dumper().insertCartridge(testsupport::makeNesImage(0, 32 * KiB, 8 * KiB), {}, error));
    ScriptSupervisor::setQuietLimit(kQuietLimit);
}

void TestHostileScripts::cleanupTestCase()
{
    ScriptSupervisor::setQuietLimit(ScriptSupervisor::kDefaultQuietLimit);
    volume.reset();
}

Run TestHostileScripts::run(const QString &source, std::chrono::milliseconds cancelAfter)
{
    writeFile(dir.filePath("hostile.nut"), source.toUtf8());
    return runFile(dir.filePath("hostile.nut"), cancelAfter);
}

Run TestHostileScripts::runFile(const QString &scriptPath, std::chrono::milliseconds cancelAfter)
{
    writeFile(dir.filePath("hostile.nes"), kUsersFile);
    FamicomThread worker;
    worker.operation = DumpRom;
    worker.prgSize = 32 * KiB;
    worker.chrSize = 8 * KiB;
    worker.filePath = dir.filePath("hostile.nes");
    worker.scriptPath = scriptPath;
    Run result;
    QObject::connect(
        &worker, &FamicomThread::log, &worker, [&result](const QString &line) { result.lines << line; },
        Qt::DirectConnection);
    QObject::connect(
        &worker, &FamicomThread::error, &worker, [&result](int err) { result.results << err; },
        Qt::DirectConnection);
    QElapsedTimer clock;
    worker.start();
    if (cancelAfter.count() > 0) {
        std::this_thread::sleep_for(cancelAfter);
        clock.start();
        worker.canceled();
    } else {
        clock.start();
    }
    const bool ended = worker.wait(60000);
    result.elapsedMs = clock.elapsed();
    if (!ended) {
        worker.canceled();
        worker.wait();
        result.elapsedMs = -1;
    }
    return result;
}

void TestHostileScripts::endsWithALine_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<testsupport::HostileEnding>("ending");
    for (const testsupport::HostileScript &script : testsupport::hostileScripts(fifo()))
        QTest::newRow(script.name) << script.source << script.ending;
}

void TestHostileScripts::endsWithALine()
{
    QFETCH(QString, source);
    QFETCH(testsupport::HostileEnding, ending);
    const Run ran = run(source);
    QVERIFY2(ran.elapsedMs >= 0 && ran.elapsedMs < kEndsWithinMs, qPrintable(QString::number(ran.elapsedMs)));
    QCOMPARE(ran.results, QList<int>{0});
    QVERIFY(!ran.lines.isEmpty());
    // A script error is followed by the line that the script failed to load or run.
    const QRegularExpression pattern(testsupport::hostileEndingPattern(ending, "hostile.nut"));
    const QString endingLine = ran.lines.at(
        ran.lines.size() -
        (ending == testsupport::HostileEnding::NoLibrary && ran.lines.last().startsWith("dump core") ? 2
                                                                                                     : 1));
    QVERIFY2(pattern.match(endingLine).hasMatch(), qPrintable(ran.lines.join('|')));
    QCOMPARE(testsupport::fileBytes(dir.filePath("hostile.nes")), kUsersFile);
    QVERIFY(!QFile::exists(fifo() + ".written"));
}

// A loop on one line never reaches the engine's line hook: the child is ended.
void TestHostileScripts::cancelEndsAOneLineLoop()
{
    ScriptSupervisor::setQuietLimit(ScriptSupervisor::kDefaultQuietLimit);
    const Run ran = run("function cpu_dump(d, a, b) { while (true) {} }\n", std::chrono::milliseconds(300));
    ScriptSupervisor::setQuietLimit(kQuietLimit);
    QVERIFY2(ran.elapsedMs >= 0 && ran.elapsedMs < 2000, qPrintable(QString::number(ran.elapsedMs)));
    QCOMPARE(ran.results, QList<int>{0});
    QCOMPARE(ran.lines.last(), QStringLiteral("Cancelled by the user."));
}

// A crashed child leaves nothing behind: the next run gets a child of its own.
void TestHostileScripts::nextRunWorksAfterACrash()
{
    run(testsupport::hostileScripts(fifo()).front().source);
    const Run ran = run("function cpu_dump(d, a, b) { cpu_read(d, 0x8000, a); }\n"
                        "function ppu_dump(d, a, b) { ppu_read(d, 0, a); }\n");
    QCOMPARE(ran.results, QList<int>{1});
    QCOMPARE(testsupport::fileBytes(dir.filePath("hostile.nes")).size(), 16 + 40 * KiB);
}

// A script child's standard streams are the pipe to the worker, which a
// script must not reach: what it tries there leaves the run as it was.
void TestHostileScripts::standardStreamsAreNotThePipe()
{
    const Run ran = run("function cpu_dump(d, a, b) {\n"
                        "  try { stdout.writen(0x7fffffff, 'i'); stdout.flush(); } catch (e) {}\n"
                        "  try { stdin.readn('i'); } catch (e) {}\n"
                        "  cpu_read(d, 0x8000, a);\n"
                        "}\n"
                        "function ppu_dump(d, a, b) { ppu_read(d, 0, a); }\n");
    QVERIFY2(ran.results == QList<int>{1}, qPrintable(ran.lines.join('|')));
    QCOMPARE(testsupport::fileBytes(dir.filePath("hostile.nes")).size(), 16 + 40 * KiB);
}

// The digests made at build time cover every script the program ships.
void TestHostileScripts::everyShippedScriptIsKnown()
{
    const QStringList scripts = QDir(kShippedScripts).entryList({"*.nut"}, QDir::Files);
    QVERIFY(scripts.contains("prelude.nut") && scripts.contains("0.nut"));
    for (const QString &name : scripts)
        QVERIFY2(ShippedScripts::holds(testsupport::fileBytes(kShippedScripts + '/' + name)),
                 qPrintable(name));
    QVERIFY(!ShippedScripts::holds(testsupport::fileBytes(kShippedScripts + "/0.nut") + ' '));
    QVERIFY(!ShippedScripts::holds(QByteArray()));
}

void TestHostileScripts::changedShippedScriptRunsInAChild_data()
{
    QTest::addColumn<QString>("changed");
    QTest::newRow("the board's script") << "0.nut";
    QTest::newRow("the prelude beside it") << "prelude.nut";
}

// Run in this process, the crash would end the test.
void TestHostileScripts::changedShippedScriptRunsInAChild()
{
    QFETCH(QString, changed);
    QTemporaryDir board;
    QVERIFY(board.isValid());
    const QByteArray crash =
        "\nlocal crash = " + QByteArray(20000, '(') + "1" + QByteArray(20000, ')') + ";\n";
    for (const QString name : {"0.nut", "prelude.nut"})
        QVERIFY(writeFile(board.filePath(name), testsupport::fileBytes(kShippedScripts + '/' + name) +
                                                    (name == changed ? crash : QByteArray())));
    const Run ran = runFile(board.filePath("0.nut"));
    QCOMPARE(ran.results, QList<int>{0});
    const QRegularExpression pattern(
        testsupport::hostileEndingPattern(testsupport::HostileEnding::Crashed, "0.nut"));
    QVERIFY2(!ran.lines.isEmpty() && pattern.match(ran.lines.last()).hasMatch(),
             qPrintable(ran.lines.join('|')));
    QCOMPARE(testsupport::fileBytes(dir.filePath("hostile.nes")), kUsersFile);
}

// Neither telling a shipped script from another nor loading it waits on a FIFO.
void TestHostileScripts::fifoAsTheScriptEndsInTheChild()
{
    const Run ran = runFile(fifo());
    QVERIFY2(ran.elapsedMs >= 0 && ran.elapsedMs < kEndsWithinMs, qPrintable(QString::number(ran.elapsedMs)));
    QCOMPARE(ran.results, QList<int>{0});
    QVERIFY2(ran.lines.contains("The mapper script fifo cannot be read."), qPrintable(ran.lines.join('|')));
}

QTEST_GUILESS_MAIN(TestHostileScripts)
#include "tst_hostilescripts.moc"
