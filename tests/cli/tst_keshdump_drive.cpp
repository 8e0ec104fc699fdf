// The real keshdump program, started as a user starts it, against the
// simulated dumper's FUSE drive, found through the system's mount table.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

const QString kProgram = QStringLiteral(KESH_OUTPUT_DIR "/keshdump");
const QString kDaemon = QStringLiteral(KESH_OUTPUT_DIR "/keshsim");
constexpr int kWaitMs = 30000;

// A mount table field with its octal escapes ("\\040" for a blank) undone.
QString unescapeMountField(const QByteArray &field)
{
    QByteArray plain;
    for (int i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            plain.append(char(field.mid(i + 1, 3).toInt(nullptr, 8)));
            i += 3;
        } else {
            plain.append(field[i]);
        }
    }
    return QString::fromLocal8Bit(plain);
}

// The mount points of the simulated dumpers mounted now, in mount order.
QStringList simulatedDrives()
{
    QFile file("/proc/self/mountinfo");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList mountPoints;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.contains(" - fuse.keshsim "))
            mountPoints << unescapeMountField(line.split(' ').value(4));
    return mountPoints;
}

// One keshsim daemon with its drive; the drive is unmounted and the daemon
// waited for when this goes, whatever the test did.
class Drive
{
  public:
    explicit Drive(const QStringList &options)
    {
        mountPoint_ = dir_.filePath("drive");
        QDir().mkpath(mountPoint_);
        daemon_.start(kDaemon, QStringList(options) << "--foreground" << mountPoint_);
    }
    ~Drive()
    {
        if (daemon_.state() == QProcess::NotRunning)
            return;
        QProcess::execute("fusermount3", {"-u", "-z", mountPoint_});
        if (!daemon_.waitForFinished(kWaitMs))
            daemon_.kill();
        daemon_.waitForFinished(kWaitMs);
    }
    Drive(const Drive &) = delete;
    Drive &operator=(const Drive &) = delete;

    // Empty once mounted, else why not.
    QString waitMounted()
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kWaitMs) {
            if (simulatedDrives().contains(mountPoint_))
                return {};
            if (daemon_.state() == QProcess::NotRunning || daemon_.waitForFinished(20))
                return QString::fromLocal8Bit(daemon_.readAllStandardError()).trimmed();
        }
        return QStringLiteral("the drive did not appear in time");
    }

    QString mountPoint() const { return mountPoint_; }

  private:
    QTemporaryDir dir_;
    QString mountPoint_;
    QProcess daemon_;
};

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Standard error is a pipe here, never a terminal.
Run run(const QStringList &command, const QString &workingDir)
{
    QProcess process;
    process.setWorkingDirectory(workingDir);
    process.start(command.first(), command.mid(1));
    Run run;
    if (!process.waitForFinished(kWaitMs) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Standard output a pipe that nobody reads, so that every write to it fails.
// The exit status, or 128 + the signal that ended the program.
int runUnread(const QStringList &command, const QString &workingDir)
{
    std::vector<QByteArray> words;
    for (const QString &word : command)
        words.push_back(word.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const QByteArray dir = workingDir.toLocal8Bit();
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    ::close(pipeEnds[0]);
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGPIPE, SIG_DFL); // as a shell would start it, whatever this test does
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        if (::chdir(dir.constData()) == 0)
            ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The program takes the first dumper in mount order, so drives that other
// tests mounted before ours are unmounted for it alone, in a mount namespace
// of its own; outside it they stay as they are.
QStringList keshdumpWithout(const QStringList &others, const QStringList &arguments)
{
    if (others.isEmpty())
        return QStringList(kProgram) + arguments;
    const QString script = QStringLiteral(
        "program=$1; shift; while [ \"$1\" != -- ]; do umount -l \"$1\" || exit 97; shift; done; shift; "
        "exec \"$program\" \"$@\"");
    return QStringList{"unshare", "--mount", "--propagation", "private", "--",
                       "sh",      "-c",      script,          "sh",      kProgram} +
           others + QStringList("--") + arguments;
}

bool privateMountsAvailable()
{
    return QProcess::execute("unshare", {"--mount", "--propagation", "private", "--", "true"}) == 0;
}

// QSKIP for a helper that returns whether the test goes on.
#define QSKIP_RETURN(message)                                                                                \
    do {                                                                                                     \
        QTest::qSkip(message, __FILE__, __LINE__);                                                           \
        return false;                                                                                        \
    } while (false)

// An NROM image of 32 KiB PRG and 8 KiB CHR.
QByteArray nromImage()
{
    QByteArray image("NES\x1a\x02\x01", 6);
    image.append(QByteArray(10, '\0'));
    for (int i = 0; i < 40 * 1024; ++i)
        image.append(char(i * 7 + i / 256));
    return image;
}

} // namespace

class TestKeshdumpDrive : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void exitStatusOfAWrongCommandLine();
    void dumpThroughTheDrive();
    void interruptionStopsTheRun_data();
    void interruptionStopsTheRun();
    void verboseShowsTheCallStack();

  private:
    // Mounts drive; false (after QSKIP) where FUSE cannot. others: the
    // simulated dumpers mounted before it, to hide from the program.
    bool mounted(Drive &drive, QStringList &others);

    QTemporaryDir work;
};

bool TestKeshdumpDrive::mounted(Drive &drive, QStringList &others)
{
    if (!QFileInfo::exists("/dev/fuse"))
        QSKIP_RETURN("FUSE cannot mount here: no /dev/fuse");
    const QString failure = drive.waitMounted();
    if (!failure.isEmpty())
        QSKIP_RETURN(qPrintable("FUSE cannot mount here: " + failure));
    others = simulatedDrives();
    others.removeAll(drive.mountPoint());
    if (!others.isEmpty() && !privateMountsAvailable())
        QSKIP_RETURN(
            "other simulated dumpers are mounted, which the program would find first, and no private "
            "mount namespace can hide them here");
    return true;
}

void TestKeshdumpDrive::initTestCase()
{
    QVERIFY(work.isValid());
    QVERIFY2(QFileInfo(kProgram).isExecutable(),
             "keshdump is missing from the output folder: build it first");
    QVERIFY2(QFileInfo(kDaemon).isExecutable(), "keshsim is missing from the output folder: build it first");
}

void TestKeshdumpDrive::exitStatusOfAWrongCommandLine()
{
    const Run run = ::run({kProgram, "dump", "game.nes", "--prg", "100K"}, work.path());
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.contains("--prg") && run.err.contains("100K"), run.err.constData());
}

// Identified, dumped and verified in one run; the file is the image byte for
// byte, and with standard error no terminal nothing is written there. Output
// that nobody reads does not end a run halfway.
void TestKeshdumpDrive::dumpThroughTheDrive()
{
    const QString rom = QStringLiteral(KESH_SHARED_ROMS "/nrom-template.nes");
    QFile romFile(rom);
    if (!romFile.open(QIODevice::ReadOnly))
        QSKIP(qPrintable(rom + " is absent: the free test images are not here"));
    const QByteArray image = romFile.readAll();
    if (!QFileInfo::exists("/dev/fuse"))
        QSKIP("FUSE cannot mount here: no /dev/fuse");

    const QString label = QStringLiteral("KESHCLI%1").arg(getpid());
    Drive drive({"--cart", rom, "--label", label});
    const QString failure = drive.waitMounted();
    if (!failure.isEmpty())
        QSKIP(qPrintable("FUSE cannot mount here: " + failure));
    QStringList others = simulatedDrives();
    others.removeAll(drive.mountPoint());
    if (!others.isEmpty() && !privateMountsAvailable())
        QSKIP("other simulated dumpers are mounted, which the program would find first, and no private mount "
              "namespace can hide them here");

    const Run dumped = run(keshdumpWithout(others, {"dump", "game.nes", "--auto", "--verify"}), work.path());
    QVERIFY2(dumped.status == 0, dumped.out + dumped.err);
    QCOMPARE(dumped.err, QByteArray());
    QVERIFY2(dumped.out.contains(label.toLatin1()) && dumped.out.contains("nrom-template") &&
                 dumped.out.contains(">Success!\n----------------------------------------\n"),
             dumped.out.constData());
    QVERIFY2(!dumped.out.contains('<'), dumped.out.constData());
    QFile dump(work.filePath("game.nes"));
    QVERIFY(dump.open(QIODevice::ReadOnly));
    QCOMPARE(dump.readAll(), image);

    const QStringList unread{"dump", "unread.nes", "--chr", "8K", "--mirroring", "horizontal"};
    QCOMPARE(runUnread(keshdumpWithout(others, unread), work.path()), 0);
    QFile unreadDump(work.filePath("unread.nes"));
    QVERIFY(unreadDump.open(QIODevice::ReadOnly));
    QCOMPARE(unreadDump.readAll(), image);
}

void TestKeshdumpDrive::interruptionStopsTheRun_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("Ctrl-C") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
}

// Stopped in an erase that would last a minute: the run ends within a few
// seconds, says why, and fails.
void TestKeshdumpDrive::interruptionStopsTheRun()
{
    QFETCH(int, signal);
    Drive drive({"--blank-flash", "0:32:8", "--erase-ms", "60000", "--label", "KESHINT"});
    QStringList others;
    if (!mounted(drive, others))
        return;
    QFile image(work.filePath("flash.nes"));
    QVERIFY(image.open(QIODevice::WriteOnly));
    image.write(nromImage());
    image.close();

    QProcess keshdump;
    keshdump.setWorkingDirectory(work.path());
    const QStringList command = keshdumpWithout(others, {"flash", "flash.nes"});
    keshdump.start(command.first(), command.mid(1));
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    // The program speaks through its English catalogue here: "Start erasing PRG...".
    const QByteArray erasing("Start eras");
    while (!out.contains(erasing) && timer.elapsed() < kWaitMs && keshdump.waitForReadyRead(kWaitMs))
        out += keshdump.readAllStandardOutput();
    QVERIFY2(out.contains(erasing), out.constData());
    QVERIFY(::kill(pid_t(keshdump.processId()), signal) == 0);
    timer.restart();
    QVERIFY(keshdump.waitForFinished(kWaitMs));
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    out += keshdump.readAllStandardOutput();
    QCOMPARE(keshdump.exitStatus(), QProcess::NormalExit);
    QCOMPARE(keshdump.exitCode(), 1);
    QVERIFY2(out.contains("Cancelled by the user.\n>Operation fail"), out.constData());
}

// A script error is one line in the output; its call stack appears on
// standard error only with --verbose.
void TestKeshdumpDrive::verboseShowsTheCallStack()
{
    QTemporaryDir program;
    QVERIFY(QFile::copy(kProgram, program.filePath("keshdump")));
    QVERIFY(QFile::setPermissions(program.filePath("keshdump"), QFile::ExeOwner | QFile::ReadOwner));
    QVERIFY(QDir(program.path()).mkdir("mapper"));
    QFile script(program.filePath("mapper/0.nut"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("function cpu_dump(d, a, b) {\n  local size = a;\n  throw \"broken board\";\n}\n");
    script.close();
    Drive drive({"--sample-cart", "--label", "KESHVERB"});
    QStringList others;
    if (!mounted(drive, others))
        return;
    for (const bool verbose : {false, true}) {
        QStringList arguments{"dump", "x.nes", "--prg", "16K", "--chr", "none"};
        if (verbose)
            arguments << "--verbose";
        QStringList command = keshdumpWithout(others, arguments);
        command.replaceInStrings(kProgram, program.filePath("keshdump"));
        const Run dumped = run(command, work.path());
        QCOMPARE(dumped.status, 1);
        QVERIFY2(dumped.out.contains("Script error in 0.nut, line 3: broken board\n"),
                 dumped.out.constData());
        QVERIFY2(!dumped.out.contains("CALLSTACK"), dumped.out.constData());
        QCOMPARE(dumped.err.contains("CALLSTACK") && dumped.err.contains("size"), verbose);
    }
}

QTEST_GUILESS_MAIN(TestKeshdumpDrive)
#include "tst_keshdump_drive.moc"
