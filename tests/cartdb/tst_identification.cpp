// The Info procedure end to end through the device link and the in-process
// simulated dumper: what it writes to the log and what it sets, for every way
// it can end.
#include "cartdb/identification.h"
#include "device/discovery.h"
#include "operations/crc32.h"
#include "tests/support/nesimage.h"
#include "tests/support/simvolume.h"

#include <QtTest>

namespace
{

// Records every call, in order, as "name(value)".
class RecordingSettings : public SettingsTarget
{
  public:
    bool oldAdapter = false;
    QStringList calls;

    bool getCheckType() const override { return oldAdapter; }
    void selectMmcType(int v) override { record("selectMmcType", v); }
    void selectPrgSize(int v) override { record("selectPrgSize", v); }
    void selectChrSize(int v) override { record("selectChrSize", v); }
    void selectMirType(int v) override { record("selectMirType", v); }
    void setPrgCRC(int v) override { record("setPrgCRC", v); }
    void selectRamSize(int v) override { record("selectRamSize", v); }

  private:
    void record(const char *name, int v) { calls << QStringLiteral("%1(%2)").arg(name).arg(v); }
};

// A volume whose command file cannot be written.
class ReadOnlyVolume : public testsupport::SimVolume
{
  public:
    int writeThrough(const char *, const uint8_t *, int) override { return -1; }
};

const QStringList deviceBlock{"--Device information--", "Driver label: KESHSIM",
                              "Device firmware: NES_PCB02_FW400", "\r\n"};

std::vector<uint8_t> nromImage()
{
    return testsupport::makeNesImage(0, 32768, 8192);
}

// The fingerprint the dumper will show for the cartridge in its slot.
uint32_t fingerprint(sim::Dumper &dumper)
{
    std::vector<uint8_t> view(8192);
    for (int i = 0; i < 8192; ++i)
        view[size_t(i)] = dumper.board()->cpuRead(uint16_t(0xE000 + i));
    return crc32(view.data(), view.size());
}

void insert(testsupport::SimVolume &volume, const std::vector<uint8_t> &image)
{
    std::string error;
    QVERIFY2(volume.dumper().insertCartridge(image, {}, error), error.c_str());
}

} // namespace

class TestIdentification : public QObject
{
    Q_OBJECT
  private slots:
    void init();
    void noDeviceWritesOneLine();
    void failuresAfterTheDeviceBlock_data();
    void failuresAfterTheDeviceBlock();
    void blankCartridge();
    void unknownCartridgeShowsFingerprintWithoutLeadingZeros();
    void knownCartridgeReportsAndFillsSettings_data();
    void knownCartridgeReportsAndFillsSettings();
    void repeatedInfoGivesTheSameReport();

  private:
    QStringList run(RecordingSettings &settings, const CartridgeDatabase &db = {});
};

void TestIdentification::init()
{
    current_drive_letter = 0;
}

QStringList TestIdentification::run(RecordingSettings &settings, const CartridgeDatabase &db)
{
    QStringList log;
    identifyCartridge([&log](const QString &line) { log << line; }, settings, db);
    return log;
}

void TestIdentification::noDeviceWritesOneLine()
{
    testsupport::SimVolume volume;
    volume.setDumperPresent(false);
    volume.addDrive('E', true, "STICK"); // a removable drive without the device files
    RecordingSettings settings;
    QCOMPARE(run(settings), QStringList{"Can not open Kesh Dumper."});
    QVERIFY(settings.calls.isEmpty());
}

void TestIdentification::failuresAfterTheDeviceBlock_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("command file not writable") << "readonly"
                                               << "Initialize device error.";
    QTest::newRow("short read") << "short"
                                << "Read cartridge error.";
    QTest::newRow("drive gone before the second read") << "vanish"
                                                       << "Read cartridge error.";
    QTest::newRow("unstable cartridge") << "unstable"
                                        << "The cassette is unstable, try to re-plug.";
}

void TestIdentification::failuresAfterTheDeviceBlock()
{
    QFETCH(QString, fault);
    std::unique_ptr<testsupport::SimVolume> volume(fault == "readonly" ? new ReadOnlyVolume
                                                                       : new testsupport::SimVolume);
    insert(*volume, nromImage());
    sim::Faults faults;
    faults.shortReadBytes = fault == "short" ? 4096 : 0;
    faults.unstableCartridge = fault == "unstable";
    faults.vanishAfterExchanges = fault == "vanish" ? 3 : -1; // identity read, init, first read
    volume->dumper().setFaults(faults);

    RecordingSettings settings;
    QFETCH(QString, message);
    QCOMPARE(run(settings), deviceBlock + QStringList{message});
    QVERIFY(settings.calls.isEmpty());
}

void TestIdentification::blankCartridge()
{
    testsupport::SimVolume volume; // an empty slot reads 0xFF everywhere
    RecordingSettings settings;
    const QStringList expected =
        deviceBlock +
        QStringList{"Find black Cartridge.", "Also maybe it's broken or not insert a cartrigde.", "<hr><br>"};
    QCOMPARE(run(settings), expected);
    QVERIFY(settings.calls.isEmpty());
}

void TestIdentification::unknownCartridgeShowsFingerprintWithoutLeadingZeros()
{
    testsupport::SimVolume volume;
    // Change one byte of the last bank until the fingerprint's top digit is zero.
    std::vector<uint8_t> image = nromImage();
    const size_t probe = 16 + 32768 - 0x1000;
    for (int v = 0; v < 256; ++v) {
        image[probe] = uint8_t(v);
        if (crc32(&image[16 + 32768 - 8192], 8192) < 0x10000000u)
            break;
    }
    insert(volume, image);
    const uint32_t key = fingerprint(volume.dumper());
    QVERIFY(key < 0x10000000u);

    RecordingSettings settings;
    const QStringList log = run(settings);
    const QStringList expected =
        deviceBlock + QStringList{"Cartridge information is not in built-in database.",
                                  "Try manual-setting and dump.",
                                  "Debug information: " + QString::number(key, 16), "<hr><br>"};
    QCOMPARE(log, expected);
    QVERIFY(log[6].size() < int(strlen("Debug information: ")) + 8);
    QVERIFY(settings.calls.isEmpty());
}

void TestIdentification::knownCartridgeReportsAndFillsSettings_data()
{
    QTest::addColumn<bool>("joined");
    QTest::addColumn<QString>("saveRam");
    QTest::addColumn<int>("ramSize");
    QTest::addColumn<bool>("oldAdapter");
    QTest::newRow("battery SRAM of another size") << true << "SRAM 32KB" << 8192 << false;
    QTest::newRow("serial EEPROM") << true << "EEP 1Kb" << 8192 << true;
    QTest::newRow("no save memory") << true << "-" << 0 << false;
    QTest::newRow("no release record") << false << "" << 0 << false;
}

void TestIdentification::knownCartridgeReportsAndFillsSettings()
{
    QFETCH(bool, joined);
    QFETCH(QString, saveRam);
    QFETCH(int, ramSize);
    QFETCH(bool, oldAdapter);
    testsupport::SimVolume volume;
    insert(volume, nromImage());
    const uint32_t key = fingerprint(volume.dumper());
    const uint32_t prgCrc = 0x8BADF00D;
    std::vector<ReleaseRecord> releases;
    if (joined)
        releases.push_back(
            {"Fixture", "1987/10/??", "出版社", "フィクスチャ", 3, prgCrc, 144, 0, 8, 4, saveRam});
    // 144 KB of PRG has no entry in the panel; the call still passes it on unchanged.
    const CartridgeDatabase db({{"Fixture Quest (Japan)", 1, 1, prgCrc, 147456, 0x1234, 8192, key, 206}},
                               releases);

    RecordingSettings settings;
    settings.oldAdapter = oldAdapter;
    QStringList expected = deviceBlock;
    expected << "\r\n--Cartridge information--"
             << "Title: Fixture Quest (Japan)";
    if (joined)
        expected << "Description: フィクスチャ"
                 << "Publisher: 出版社"
                 << "Year: 1987/10/??";
    expected << "PRG Size: 144KB"
             << "CHR Size: 8KB"
             << "<hr><br>";
    QCOMPARE(run(settings, db), expected);
    QCOMPARE(settings.calls,
             (QStringList{QStringLiteral("selectMmcType(%1)").arg(joined ? 4 : 206), "selectPrgSize(147456)",
                          "selectChrSize(8192)", QStringLiteral("selectMirType(%1)").arg(joined ? 3 : 1),
                          QStringLiteral("setPrgCRC(%1)").arg(int(prgCrc)),
                          QStringLiteral("selectRamSize(%1)").arg(ramSize)}));
    QCOMPARE(volume.dumper().oldAdapter(), oldAdapter);
}

void TestIdentification::repeatedInfoGivesTheSameReport()
{
    testsupport::SimVolume volume;
    insert(volume, testsupport::makeNesImage(0, 16384, 0));
    const uint32_t key = fingerprint(volume.dumper());
    const CartridgeDatabase db({{"Small (Japan)", 0, 0, 0x77, 16384, 0, 0, key, 0}}, {});
    RecordingSettings first;
    RecordingSettings second;
    const QStringList once = run(first, db);
    QCOMPARE(run(second, db), once);
    QCOMPARE(second.calls, first.calls);
    QVERIFY(once.contains("CHR Size: 0KB"));
    QCOMPARE(current_drive_letter, volume.letter());
}

QTEST_GUILESS_MAIN(TestIdentification)
#include "tst_identification.moc"
