// The firmware image tool: the image it writes is one the simulated
// bootloader accepts, and the check values it prints are those of its banks.
#include "sim/crc16.h"
#include "sim/firmwareimage.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// KESH_OUTPUT_DIR must be a string literal set by the build, because it is joined to the tool's
// name at compile time.
const QString kTool = QStringLiteral(KESH_OUTPUT_DIR "/fwimage");

// Gives an empty vector when the file cannot be opened, so a tool that wrote nothing fails the
// size check in the caller.
std::vector<uint8_t> bytesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return std::vector<uint8_t>(data.begin(), data.end());
}

} // namespace

class TestDumperTools : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void writesImageAndChecks_data();
    void writesImageAndChecks();
    void refusesBadArguments_data();
    void refusesBadArguments();
};

void TestDumperTools::initTestCase()
{
    QVERIFY2(QFileInfo(kTool).isExecutable(), "fwimage is missing from the output folder: build it first");
}

void TestDumperTools::writesImageAndChecks_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("checksFile");
    QTest::newRow("400 to standard output") << 400 << false;
    QTest::newRow("9999 to a file") << 9999 << true;
}

void TestDumperTools::writesImageAndChecks()
{
    QFETCH(int, version);
    QFETCH(bool, checksFile);
    QTemporaryDir dir;
    QStringList arguments{QString::number(version), dir.filePath("fw.bin")};
    if (checksFile)
        arguments << dir.filePath("fw.checks");
    QProcess tool;
    tool.start(kTool, arguments);
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 0);

    const std::vector<uint8_t> image = bytesOf(dir.filePath("fw.bin"));
    QCOMPARE(image.size(), sim::kFirmwareImageSize);
    QCOMPARE(sim::firmwareImageVersion(image), version);
    QFile checks(dir.filePath("fw.checks"));
    // Without a checks file the open is short-circuited and the text comes from standard output.
    const QByteArray text =
        checksFile && checks.open(QIODevice::ReadOnly) ? checks.readAll() : tool.readAllStandardOutput();
    // Trimming drops the final newline, which would otherwise add an empty last element and make
    // the count one too high.
    const QList<QByteArray> lines = text.trimmed().split('\n');
    QCOMPARE(lines.size(), sim::kFirmwareBanks);
    for (int bank = 0; bank < sim::kFirmwareBanks; ++bank) {
        // The expected value is computed from the image read back from disk: bank n starts n bank
        // sizes into it.
        const uint16_t expected =
            sim::crc16(image.data() + bank * sim::kFirmwareBankSize, sim::kFirmwareBankSize);
        // Four upper-case digits behind a lower-case prefix: a check of 0x1f must be printed as
        // 0x001F.
        QCOMPARE(lines[bank], "0x" + QByteArray::number(expected, 16).toUpper().rightJustified(4, '0'));
    }
}

void TestDumperTools::refusesBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no arguments") << QStringList();
    // Starts with a valid digit, so a parser that stops at the first bad character and takes 4
    // would fail here.
    QTest::newRow("version not a number") << QStringList{"4x0", "fw.bin"};
    // One above 9999, the largest version the accepting test uses.
    QTest::newRow("version too large") << QStringList{"10000", "fw.bin"};
    QTest::newRow("negative version") << QStringList{"-1", "fw.bin"};
}

void TestDumperTools::refusesBadArguments()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    QProcess tool;
    // The rows name fw.bin without a folder, so the tool has to run in the temporary one for the
    // last check to look in the right place.
    tool.setWorkingDirectory(dir.path());
    tool.start(kTool, arguments);
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 2);
    QVERIFY(tool.readAllStandardError().contains("usage: fwimage"));
    QVERIFY(!QFileInfo::exists(dir.filePath("fw.bin")));
}

QTEST_GUILESS_MAIN(TestDumperTools)
#include "tst_dumpertools.moc"
