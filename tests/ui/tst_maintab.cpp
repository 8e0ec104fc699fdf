#include "app/tabdialog.h"
#include "device/bus.h"
#include "tests/support/nesimage.h"
#include "tests/support/simvolume.h"
#include "ui/console.h"
#include "ui/filedialogs.h"
#include "ui/maintab.h"
#include "ui/settings.h"

#include <QComboBox>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include <memory>

using Bytes = std::vector<uint8_t>;

// Answers the file dialogs from a queue (an empty queue is a cancelled
// dialog) and remembers what was asked.
class ScriptedDialogs : public FileDialogs {
public:
    QStringList answers;
    QStringList asked; // "kind|caption|dir|filter"

    QString saveFileName(QWidget *, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        return answer("save", caption, dir, filter);
    }
    QString openFileName(QWidget *, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        return answer("open", caption, dir, filter);
    }

private:
    QString answer(const QString &kind, const QString &caption, const QString &dir, const QString &filter)
    {
        asked << QStringList{kind, caption, dir, filter}.join('|');
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// Passes every call on to the simulated drive and notes the ones that the GUI
// thread makes, to tell the tab's own device traffic from the worker's.
class RecordingPlatform : public platform::Platform {
public:
    explicit RecordingPlatform(platform::Platform &inner) : inner(inner) { platform::install(this); }
    ~RecordingPlatform() override { platform::install(&inner); }

    QStringList guiCalls;

    uint32_t driveMask() override
    {
        note("driveMask");
        return inner.driveMask();
    }
    bool isRemovable(char letter) override { return inner.isRemovable(letter); }
    bool volumeLabel(char letter, char *label, int capacity) override
    {
        return inner.volumeLabel(letter, label, capacity);
    }
    int readUnbuffered(const char *path, uint32_t offset, uint8_t *dest, int n) override
    {
        note(QString("read %1@%2").arg(QString(path).mid(3)).arg(offset));
        return inner.readUnbuffered(path, offset, dest, n);
    }
    int writeThrough(const char *path, const uint8_t *data, int n) override
    {
        note(QString("write %1 %2")
                 .arg(QString(path).mid(3))
                 .arg(n >= 3 ? data[1] << 8 | data[2] : -1, 4, 16));
        return inner.writeThrough(path, data, n);
    }
    int readFile(const char *path, uint8_t *dest, int n, int64_t offset) override
    {
        return inner.readFile(path, dest, n, offset);
    }
    int writeFile(const char *path, const uint8_t *data, int n) override
    {
        return inner.writeFile(path, data, n);
    }
    int64_t fileSize(const char *path) override { return inner.fileSize(path); }

private:
    void note(const QString &call)
    {
        if (QThread::currentThread() == qApp->thread())
            guiCalls << call;
    }

    platform::Platform &inner;
};

// The log as the user reads it: one entry per paragraph, and "<hr>" for the
// separator (which the document holds as an empty paragraph, the rule and a
// line break).
static QStringList entries(const Console *console)
{
    QStringList out;
    for (QTextBlock block = console->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
            if (!out.isEmpty() && out.last().isEmpty())
                out.removeLast();
            out << "<hr>";
        } else if (!(out.value(out.size() - 1) == "<hr>" && block.text().trimmed().isEmpty())) {
            out << block.text();
        }
    }
    return out;
}

static QString scriptPath(int mapper)
{
    return QCoreApplication::applicationDirPath() + "/mapper/" + QString::number(mapper) + ".nut";
}

static QByteArray asBytes(const Bytes &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
}

class TestMainTab : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startUp();
    void buttons_data();
    void buttons();
    void saveSizeNoneAsksNothing_data();
    void saveSizeNoneAsksNothing();
    void dialogQuestions_data();
    void dialogQuestions();
    void missingScript_data();
    void missingScript();
    void flashHeaderChecks_data();
    void flashHeaderChecks();
    // Needs a device link that no bus_init has reached yet: keep it the first run.
    void secondDumpAfterFailedInitReadsFingerprintOnly();
    void wholeDump();
    void cancelDuringEraseWait();
    void closingWaitsForRun_data();
    void closingWaitsForRun();

private:
    QPushButton *button(const char *name) const { return tab->findChild<QPushButton *>(name); }
    Console *console() const { return tab->findChild<Console *>("console"); }
    Settings *settings() const { return tab->findChild<Settings *>("settings"); }
    // Entries written after the start banner and its separator.
    QStringList newEntries() const { return entries(console()).mid(2); }
    bool ready() const;
    QString writeFile(const QString &name, const QByteArray &bytes);
    void setCartridge(int prgSize, int chrSize);
    void insertErasingFlash();

    QTemporaryDir work;
    ScriptedDialogs dialogs;
    std::unique_ptr<testsupport::SimVolume> volume;
    std::unique_ptr<MainTab> tab;
};

void TestMainTab::init()
{
    volume = std::make_unique<testsupport::SimVolume>();
    dialogs = ScriptedDialogs();
    FileDialogs::install(&dialogs);
    tab = std::make_unique<MainTab>();
}

void TestMainTab::cleanup()
{
    tab.reset();
    volume.reset();
    FileDialogs::install(nullptr);
}

bool TestMainTab::ready() const
{
    for (const char *name : {"infoButton", "dumpButton", "readRamButton", "flashButton", "writeRamButton"})
        if (!button(name)->isEnabled())
            return false;
    return !button("cancelButton")->isEnabled();
}

QString TestMainTab::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(work.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}

void TestMainTab::setCartridge(int prgSize, int chrSize)
{
    std::string error;
    QVERIFY2(volume->dumper().insertCartridge(testsupport::makeNesImage(0, prgSize, chrSize), {}, error),
             error.c_str());
}

// A rewritable NROM board whose erase never finishes, so a FLASH run stays in its erase wait.
void TestMainTab::insertErasingFlash()
{
    std::string error;
    sim::BoardOptions options;
    options.rewritable = true;
    auto board = sim::makeBlankFlashBoard(0, 32768, 8192, options, error);
    QVERIFY2(board, error.c_str());
    volume->dumper().insertBoard(std::move(board));
    sim::Faults faults;
    faults.eraseNeverEnds = true;
    volume->dumper().setFaults(faults);
}

void TestMainTab::startUp()
{
    QCOMPARE(entries(console()), (QStringList{"Vorel Driver Series for FC/NES 4.0 started.", "<hr>"}));
    QVERIFY(ready());
    auto *bar = tab->findChild<QProgressBar *>("progressBar");
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 1);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(settings()->getMmcType(), 0);
    QCOMPARE(settings()->getRamSize(), 0);
}

void TestMainTab::buttons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("Info") << "infoButton"
                          << "Info"
                          << "Show cartridge information!";
    QTest::newRow("Dump") << "dumpButton"
                          << "Dump"
                          << "Dump ROM from cartridge!";
    QTest::newRow("Read RAM") << "readRamButton"
                              << "Read RAM"
                              << "Read SRAM from cartridge!";
    QTest::newRow("FLASH") << "flashButton"
                           << "FLASH"
                           << "Flash ROM to a writeable cartridge!";
    QTest::newRow("Write RAM") << "writeRamButton"
                               << "Write RAM"
                               << "Write SRAM to cartridge!";
    QTest::newRow("Cancel") << "cancelButton"
                            << "Cancel"
                            << "";
}

void TestMainTab::buttons()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QCOMPARE(button(name.toLatin1())->text(), text);
    QCOMPARE(button(name.toLatin1())->toolTip(), toolTip);
}

void TestMainTab::saveSizeNoneAsksNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Read RAM") << "readRamButton";
    QTest::newRow("Write RAM") << "writeRamButton";
}

void TestMainTab::saveSizeNoneAsksNothing()
{
    QFETCH(QString, name);
    dialogs.answers << work.filePath("save.sav");
    QTest::mouseClick(button(name.toLatin1()), Qt::LeftButton);
    QCOMPARE(newEntries(), (QStringList{"Please set ram size.", "<hr>"}));
    QVERIFY(dialogs.asked.isEmpty());
    QVERIFY(ready());
}

void TestMainTab::dialogQuestions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("asked");
    QTest::newRow("Dump") << "dumpButton"
                          << "save|Read ROM to...|.|FC/NES Rom (*.nes)";
    QTest::newRow("Read RAM") << "readRamButton"
                              << "save|Read SRAM to...|.|FC/NES Save (*.sav)";
    QTest::newRow("FLASH") << "flashButton"
                           << "open|Get ROM File.|.|FC/NES ROM Files (*.nes)";
    QTest::newRow("Write RAM") << "writeRamButton"
                               << "open|Get Save File.|.|FC/NES Save Files (*.sav)";
}

// A dialog closed without a choice starts nothing and, with the script in place, says nothing.
void TestMainTab::dialogQuestions()
{
    QFETCH(QString, name);
    QFETCH(QString, asked);
    QVERIFY2(QFile::exists(scriptPath(0)), "the mapper 0 script belongs beside the test");
    settings()->selectRamSize(8192);
    QTest::mouseClick(button(name.toLatin1()), Qt::LeftButton);
    QCOMPARE(dialogs.asked, QStringList{asked});
    QCOMPARE(newEntries(), QStringList());
    QVERIFY(ready());
}

void TestMainTab::missingScript_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("Dump") << "dumpButton" << true;
    QTest::newRow("Dump, dialog cancelled") << "dumpButton" << false;
    QTest::newRow("Read RAM, dialog cancelled") << "readRamButton" << false;
    QTest::newRow("Write RAM, dialog cancelled") << "writeRamButton" << false;
}

void TestMainTab::missingScript()
{
    QFETCH(QString, name);
    QFETCH(bool, chosen);
    constexpr int unscripted = 255;
    QVERIFY(!QFile::exists(scriptPath(unscripted)));
    settings()->selectMmcType(unscripted);
    settings()->selectRamSize(8192);
    if (chosen)
        dialogs.answers << writeFile("old.sav", QByteArray(8192, 0));
    QTest::mouseClick(button(name.toLatin1()), Qt::LeftButton);
    QCOMPARE(newEntries(), (QStringList{"Not exists script file :", scriptPath(unscripted), "<hr>"}));
    QCOMPARE(dialogs.asked.size(), 1);
    QVERIFY(ready());
}

void TestMainTab::flashHeaderChecks_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("mapper");
    QByteArray header("NES\x1a", 4);
    header.append(12, '\0');
    QByteArray mapper4 = header, mapper225 = header;
    mapper4[6] = 0x40;
    mapper225[6] = 0x10;
    mapper225[7] = char(0xE0);
    const QStringList noScript225{"Not exists script file :", scriptPath(225), "<hr>"};
    QTest::newRow("10 bytes") << header.left(10) << QStringList{"ROM file length error."} << 0;
    QTest::newRow("16 zero bytes") << QByteArray(16, '\0') << QStringList{"ROM File format not suppor."} << 0;
    QTest::newRow("no such file") << QByteArray() << QStringList{"ROM file length error."} << 0;
    QTest::newRow("mapper 4") << mapper4 << QStringList{"Can not open Kesh Dumper."} << 4;
    QTest::newRow("mapper 225") << mapper225 << noScript225 << 225;
}

// The dumper is unplugged: a header that passes goes as far as the device search.
void TestMainTab::flashHeaderChecks()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, lines);
    QFETCH(int, mapper);
    QVERIFY(QFile::exists(scriptPath(4)) && !QFile::exists(scriptPath(225)));
    volume->setDumperPresent(false);
    settings()->selectMmcType(0);
    dialogs.answers << (file.isNull() ? work.filePath("missing.nes") : writeFile("image.nes", file));
    QTest::mouseClick(button("flashButton"), Qt::LeftButton);
    QCOMPARE(newEntries(), lines);
    QCOMPARE(settings()->getMmcType(), mapper);
    QCOMPARE(tab->findChild<QComboBox *>("mmcTypeCombo")->currentText(), QString::number(mapper));
    QVERIFY(ready());
}

void TestMainTab::secondDumpAfterFailedInitReadsFingerprintOnly()
{
    QVERIFY2(!bus_ops_filled(), "this test must be the first to reach the device");
    setCartridge(32768, 8192);
    sim::Faults faults;
    faults.vanishAfterExchanges = 1; // the search's identity read, then nothing
    volume->dumper().setFaults(faults);
    const QString target = work.filePath("second.nes");
    dialogs.answers << target << target;
    QTest::mouseClick(button("dumpButton"), Qt::LeftButton);
    QCOMPARE(newEntries(), QStringList{"Initialize device error."});
    QVERIFY(ready());

    volume->dumper().setFaults({});
    volume->dumper().setPresent(true);
    RecordingPlatform recorder(*volume);
    QTest::mouseClick(button("dumpButton"), Qt::LeftButton);
    QVERIFY(!recorder.guiCalls.isEmpty());
    for (const QString &call : recorder.guiCalls)
        QVERIFY2(call.startsWith("read DUMP.ROM@"), qPrintable(call));
    QTRY_VERIFY_WITH_TIMEOUT(ready(), 30000);
    QCOMPARE(newEntries().mid(1, 2), (QStringList{"Reading data from ROM to file:", target}));
    QVERIFY(newEntries().contains(">Success!"));
}

void TestMainTab::wholeDump()
{
    const Bytes image = testsupport::makeNesImage(0, 32768, 8192);
    setCartridge(32768, 8192);
    settings()->selectPrgSize(32768);
    settings()->selectChrSize(8192);
    settings()->selectMirType(Vertical);
    const QString target = work.filePath("dump.nes");
    dialogs.answers << target;
    QTest::mouseClick(button("dumpButton"), Qt::LeftButton);
    QVERIFY(!ready());
    QVERIFY(button("cancelButton")->isEnabled());
    QCOMPARE(newEntries().mid(0, 2), (QStringList{"Reading data from ROM to file:", target}));

    QTRY_VERIFY_WITH_TIMEOUT(ready(), 30000);
    const QStringList log = newEntries();
    QCOMPARE(log.mid(log.size() - 2), (QStringList{">Success!", "<hr>"}));
    QFile dumped(target);
    QVERIFY(dumped.open(QIODevice::ReadOnly));
    QCOMPARE(dumped.readAll(), asBytes(image));
    auto *bar = tab->findChild<QProgressBar *>("progressBar");
    QCOMPARE(bar->maximum(), 1);
    QCOMPARE(bar->value(), 0);
}

void TestMainTab::cancelDuringEraseWait()
{
    insertErasingFlash();
    dialogs.answers << writeFile("flash.nes", asBytes(testsupport::makeNesImage(0, 32768, 8192)));
    QTest::mouseClick(button("flashButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(newEntries().contains("Start erase PRG..."), 30000);
    QTest::mouseClick(button("cancelButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ready(), 30000);
    const QStringList log = newEntries();
    QCOMPARE(log.mid(log.indexOf("Start erase PRG...")),
             (QStringList{"Start erase PRG...", "Cancelled by the user.", ">Operation failure.", "<hr>"}));
}

void TestMainTab::closingWaitsForRun_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("close") << false;
    QTest::newRow("Escape") << true;
}

void TestMainTab::closingWaitsForRun()
{
    QFETCH(bool, escape);
    insertErasingFlash();
    TabDialog window;
    window.show();
    auto *page = window.findChild<MainTab *>();
    auto *pageConsole = page->findChild<Console *>("console");
    auto *pageCancel = page->findChild<QPushButton *>("cancelButton");
    dialogs.answers << writeFile("flash.nes", asBytes(testsupport::makeNesImage(0, 32768, 8192)));
    QTest::mouseClick(page->findChild<QPushButton *>("flashButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(entries(pageConsole).contains("Start erase PRG..."), 30000);

    bool eventsWhileWaiting = false;
    QTimer probe;
    probe.setSingleShot(true);
    // A second request while the first one waits must not take the window away.
    connect(&probe, &QTimer::timeout, [&] {
        window.close();
        eventsWhileWaiting = window.isVisible() && pageCancel->isEnabled();
    });
    probe.start(50);
    if (escape)
        QTest::keyClick(&window, Qt::Key_Escape);
    else
        window.close();

    QVERIFY(!window.isVisible());
    QVERIFY(eventsWhileWaiting);
    QVERIFY(!pageCancel->isEnabled());
    const QStringList log = entries(pageConsole);
    const QString waiting = "Waiting for the running operation to end before closing...";
    QVERIFY(log.indexOf(waiting) > log.indexOf("Start erase PRG..."));
    QCOMPARE(log.count(waiting), 1);
    QCOMPARE(log.mid(log.size() - 2), (QStringList{">Operation failure.", "<hr>"}));
}

QTEST_MAIN(TestMainTab)
#include "tst_maintab.moc"
