// The in-process dumper drive under the program's own device link: discovery,
// commands and replies, the cipher of both sides agreeing, and the drive going away.
#include "device/bus.h"
#include "device/channel.h"
#include "device/cipher.h"
#include "device/discovery.h"
#include "device/platform.h"
#include "device/syscmd.h"
#include "sim/firmwareimage.h"
#include "tests/support/nesimage.h"
#include "tests/support/simvolume.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using testsupport::SimVolume;
using Bytes = std::vector<uint8_t>;

namespace
{

// Takes the image by value, as a blank cartridge overwrites its copy. The 16 header bytes stay, so
// the board is still described, while everything behind them becomes 0xFF like erased flash.
void insert(SimVolume &volume, Bytes image, bool blank)
{
    if (blank)
        std::fill(image.begin() + 16, image.end(), 0xFF);
    sim::BoardOptions options;
    options.rewritable = blank;
    options.eraseMilliseconds = 0;
    std::string error;
    // A failure here returns from this helper only; the test is marked as failed, but its next
    // lines still run.
    QVERIFY2(volume.dumper().insertCartridge(image, options, error), error.c_str());
}

} // namespace

class TestDumperVolume : public QObject
{
    Q_OBJECT

  private slots:
    void installsItselfForItsLifetime();
    void discoveryFindsTheDumperAmongPlainDrives();
    void devicePathsReachTheDumper_data();
    void devicePathsReachTheDumper();
    void usersFilesGoToTheSystem();
    void busCommandsThroughTheDeviceLink();
    void programmedChunksDecipherOnTheDevice();
    void bootloaderThroughTheDeviceLink();
    void drivePulledOut();
};

void TestDumperVolume::installsItselfForItsLifetime()
{
    {
        // The inner scope makes the destructor run before the second comparison, which expects the
        // system platform to be back in place.
        SimVolume volume;
        QCOMPARE(&platform::current(), static_cast<platform::Platform *>(&volume));
    }
    QCOMPARE(&platform::current(), &platform::systemPlatform());
}

void TestDumperVolume::discoveryFindsTheDumperAmongPlainDrives()
{
    SimVolume volume('G', "SIMULATED");
    volume.addDrive('C', true, "SYSTEM");
    volume.addDrive('D', false, "DATA");
    volume.addDrive('E', true, "STICK");
    // Bit n stands for the letter 'A' + n, so C, D, E and G give bits 2, 3, 4 and 6, or 0x5C.
    QCOMPARE(volume.driveMask(), (1u << 2) | (1u << 3) | (1u << 4) | (1u << 6));
    QVERIFY(find_device(0));
    QCOMPARE(current_drive_letter, 'G');
    QCOMPARE(QByteArray(volume_label), QByteArray("SIMULATED"));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(device_identity)), QByteArray("NES_PCB02_FW400"));
    // A probe that fails still leaves the label of the probed drive in volume_label. The global
    // follows the last probe, not the last dumper found.
    QVERIFY(!probe_drive('E'));
    QCOMPARE(QByteArray(volume_label), QByteArray("STICK"));

    // Four bytes hold three characters and the terminator, so the label is cut to fit. The
    // lower-case letter must lead to the same drive.
    char small[4];
    QVERIFY(volume.volumeLabel('g', small, sizeof small));
    QCOMPARE(QByteArray(small), QByteArray("SIM"));
    QVERIFY(!volume.volumeLabel('Q', small, sizeof small));
}

void TestDumperVolume::devicePathsReachTheDumper_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<uint>("offset");
    QTest::addColumn<int>("result");
    QTest::newRow("identity") << "F:\\V-DRIVER.DMP" << 0x8000u << 2048;
    QTest::newRow("names are case-blind") << "f:\\v-driver.dmp" << 0x8000u << 2048;
    QTest::newRow("dump") << "F:\\DUMP.ROM" << 0xF800u << 2048;
    // Only 0x400 bytes lie between 0xFC00 and 0x10000, so a request for 2048 returns 1024. The row
    // before ends exactly at the limit and is served in full.
    QTest::newRow("dump ends at 64 KiB") << "F:\\DUMP.ROM" << 0xFC00u << 1024;
    // 0x8010 is not a multiple of the 512-byte sector, which an unbuffered read requires.
    QTest::newRow("unaligned offset") << "F:\\DUMP.ROM" << 0x8010u << -1;
    QTest::newRow("other file on the drive") << "F:\\README.TXT" << 0u << -1;
    QTest::newRow("the command file is not read unbuffered") << "F:\\CMD.CMD" << 0u << -1;
    QTest::newRow("another drive") << "E:\\DUMP.ROM" << 0u << -1;
}

void TestDumperVolume::devicePathsReachTheDumper()
{
    QFETCH(QString, path);
    QFETCH(uint, offset);
    QFETCH(int, result);
    SimVolume volume;
    Bytes buffer(2048);
    QCOMPARE(volume.readUnbuffered(path.toLatin1().constData(), offset, buffer.data(), 2048), result);
    // The counter must match what was delivered, not what was asked for: 1024 in the row that ends
    // at 64 KiB.
    if (result > 0)
        QCOMPARE(volume.dumper().counters().bytesRead, uint64_t(result));
}

void TestDumperVolume::usersFilesGoToTheSystem()
{
    SimVolume volume;
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("game.nes").toLocal8Bit();
    const Bytes data{1, 2, 3, 4, 5};
    QCOMPARE(write_file_whole(path.constData(), data.data(), 5), 5);
    Bytes back(3);
    // Asks for three bytes from offset 2, which skips the 1 and the 2.
    QCOMPARE(read_file_at(path.constData(), back.data(), 3, 2), 3);
    QCOMPARE(back, (Bytes{3, 4, 5}));
    QCOMPARE(file_size(path.constData()), int64_t(5));
    // A user's file cannot be created on the dumper: the write reports 0 bytes, and the counter
    // below shows that nothing arrived as a command.
    QCOMPARE(write_file_whole("F:\\game.nes", data.data(), 5), 0);
    QCOMPARE(file_size("F:\\DUMP.ROM"), int64_t(0x10000));
    QCOMPARE(volume.dumper().counters().commandWrites, uint64_t(0));
}

void TestDumperVolume::busCommandsThroughTheDeviceLink()
{
    SimVolume volume;
    testsupport::NesImageOptions options;
    options.battery = true;
    const Bytes image = testsupport::makeNesImage(0, 0x8000, 0x2000, options);
    insert(volume, image, false);
    QVERIFY(find_device(0));
    QCOMPARE(bus_init(1), 512);
    QVERIFY(volume.dumper().oldAdapter());

    Bytes prg(0x2000);
    QCOMPARE(BusOps.read_cpu(0xE000, prg.data(), int(prg.size())), 0x2000);
    // PRG starts behind the 16-byte header and is mapped at 0x8000, so address 0xE000 is PRG
    // offset 0x6000.
    QVERIFY(std::equal(prg.begin(), prg.end(), image.begin() + 16 + 0x6000));
    uint8_t last[6];
    // Six bytes from an address off any sector boundary, which the device link has to serve
    // although a raw unbuffered read there is refused.
    QCOMPARE(BusOps.read_cpu(0xFFFA, last, 6), 6);
    QVERIFY(std::equal(last, last + 6, image.begin() + 16 + 0x7FFA));

    const int addresses[] = {0x6000, 0x6001};
    const int values[] = {0x5A, 0xA5};
    QCOMPARE(bus_write_cpu(addresses, values, 2), 1024);
    Bytes ram(0x4000);
    // A count of 0 sends no pairs with the dump, so the two values can only come from the earlier
    // write. The 0x4000 bytes cover the RAM at 0x6000 and then the first 0x2000 of PRG at 0x8000.
    QVERIFY(bus_write_and_dump(0x6000, ram.data(), int(ram.size()), addresses, values, 0) > 0);
    QCOMPARE(ram[0], uint8_t(0x5A));
    QCOMPARE(ram[1], uint8_t(0xA5));
    QVERIFY(std::equal(ram.begin() + 0x2000, ram.end(), image.begin() + 16));
}

void TestDumperVolume::programmedChunksDecipherOnTheDevice()
{
    SimVolume volume;
    insert(volume, testsupport::makeNesImage(0, 0x8000, 0x2000), true);
    QVERIFY(find_device(0));
    uint8_t key[16] = {};
    // The key must be fetched and set up before the first program call; both sides then work from
    // the same key.
    QCOMPARE(sys_get_session_key(key, 16), 1);
    session_cipher_setup(key);

    Bytes plain(0x2000);
    // i * 7 alone repeats every 256 bytes and would make all 512-byte sectors alike. The second
    // term adds one per sector: byte 0 is 0, byte 512 is 1, so swapped or repeated sectors show
    // up.
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] = uint8_t(i * 7 + (i >> 9));
    // The program call enciphers the buffer it is given, so it gets a copy and the plain bytes
    // stay for the comparison.
    Bytes sent = plain;
    QVERIFY(bus_program_prg(0xA000, sent.data(), int(sent.size())) > 0);
    QVERIFY(sent != plain);
    Bytes back(plain.size());
    QCOMPARE(BusOps.read_cpu(0xA000, back.data(), int(back.size())), int(back.size()));
    QCOMPARE(back, plain);

    Bytes chr(0x400, 0x3C);
    sent = chr;
    QVERIFY(bus_program_chr(0x0400, sent.data(), int(sent.size())) > 0);
    back.assign(chr.size(), 0);
    QCOMPARE(BusOps.read_ppu(0x0400, back.data(), int(back.size())), int(back.size()));
    QCOMPARE(back, chr);
}

void TestDumperVolume::bootloaderThroughTheDeviceLink()
{
    SimVolume volume;
    // Set before the drive is looked for, because find_device reads the identity and the
    // bootloader answers with its own.
    volume.dumper().setBootloaderMode(true);
    QVERIFY(find_device(0));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(device_identity)), QByteArray("BOOT_NES_V2_400"));
    Bytes image = sim::makeFirmwareImage(401);
    // Taken before the image is enciphered below, since the device's checks are compared with
    // those of the plain data.
    const auto checks = sim::firmwareBankChecks(image);
    sys_begin_update();
    uint8_t key[8] = {};
    sys_get_session_key(key, 8);
    // The key repeats every 8 bytes. A bank of 1024 is a multiple of 8, so each bank starts again
    // at key[0] and can be sent by itself.
    for (size_t j = 0; j < image.size(); ++j)
        image[j] ^= key[j % 8];
    for (int bank = 0; bank < sim::kFirmwareBanks; ++bank) {
        const uint32_t address = sim::kFirmwareBase + 1024 * uint32_t(bank);
        sys_erase_bank(address);
        // Checked between erase and write, so a bank that already held the right data could not
        // pass for a written one.
        QCOMPARE(sys_read_bank_check(address), sim::kErasedBankCheck);
        sys_write_firmware(address, image.data() + 1024 * bank, 1024);
        QCOMPARE(sys_read_bank_check(address), checks[size_t(bank)]);
    }
    // The flag comes before the reset; the next search must then find the new firmware, 401,
    // instead of the bootloader.
    sys_set_boot_flag();
    sys_reset();
    QVERIFY(find_device('F'));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(device_identity)), QByteArray("NES_PCB02_FW401"));
}

void TestDumperVolume::drivePulledOut()
{
    SimVolume volume;
    volume.addDrive('E', true, "STICK");
    QVERIFY(find_device(0));
    volume.setDumperPresent(false);
    // Bit 5, the dumper's F, is gone and only the stick at E remains.
    QCOMPARE(volume.driveMask(), 1u << 4);
    QVERIFY(!find_device('F'));
    QCOMPARE(bus_init(0), 0);
    uint8_t byte = 0;
    QCOMPARE(read_reply(0x8000, &byte, 1), 0);
    QCOMPARE(file_size("F:\\V-DRIVER.DMP"), int64_t(-1));

    volume.setDumperPresent(true);
    sim::Faults faults;
    // The two exchanges are used up by find_device and the first bus_init, so the second bus_init
    // meets a missing drive and returns 0.
    faults.vanishAfterExchanges = 2;
    volume.dumper().setFaults(faults);
    QVERIFY(find_device('F'));
    QCOMPARE(bus_init(0), 512);
    QCOMPARE(bus_init(0), 0);
    QVERIFY(!(volume.driveMask() & (1u << 5)));
}

QTEST_GUILESS_MAIN(TestDumperVolume)
#include "tst_dumpervolume.moc"
