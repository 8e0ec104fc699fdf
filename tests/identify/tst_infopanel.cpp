// Info against the real settings panel and the real operations tab.
#include "device/discovery.h"
#include "identify/identification.h"
#include "operations/crc32.h"
#include "tests/support/files.h"
#include "tests/support/nesimage.h"
#include "tests/support/simvolume.h"
#include "ui/maintab.h"
#include "ui/settings.h"

#include <QComboBox>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

namespace
{

QString shown(const QWidget &panel, const char *combo)
{
    return panel.findChild<QComboBox *>(combo)->currentText();
}

} // namespace

class TestInfoPanel : public QObject
{
    Q_OBJECT
  private slots:
    void init() { current_drive_letter = 0; }
    void sizeWithoutEntryKeepsThePanelSetting();
    void infoButtonReportsAFreeImage();
};

void TestInfoPanel::sizeWithoutEntryKeepsThePanelSetting()
{
    testsupport::SimVolume volume;
    std::string error;
    QVERIFY(volume.dumper().insertCartridge(testsupport::makeNesImage(0, 32768, 8192), {}, error));
    std::vector<uint8_t> view(8192);
    for (int i = 0; i < 8192; ++i)
        view[size_t(i)] = volume.dumper().board()->cpuRead(uint16_t(0xE000 + i));
    const uint32_t key = crc32(view.data(), view.size());
    const CartridgeDatabase db({{"Odd Size (Japan)", 1, 0, 0xCAFE, 147456, 0, 8192, key, 206}}, {});

    Settings panel;
    panel.selectPrgSize(131072);
    SettingsAdapter<Settings> target(panel);
    identifyCartridgeWith([](const QString &) {}, target, db);

    QCOMPARE(shown(panel, "mmcTypeCombo"), QStringLiteral("206"));
    QCOMPARE(shown(panel, "mirTypeCombo"), QStringLiteral("HORIZONTAL"));
    QCOMPARE(shown(panel, "prgSizeCombo"), QStringLiteral("128 K"));
    QCOMPARE(panel.getPrgSize(), 131072);
    QCOMPARE(shown(panel, "chrSizeCombo"), QStringLiteral("8 K"));
    QCOMPARE(shown(panel, "ramSizeCombo"), QStringLiteral("NONE"));
    QCOMPARE(panel.getPrgCRC(), 0xCAFE);
}

void TestInfoPanel::infoButtonReportsAFreeImage()
{
    const std::vector<uint8_t> image = testsupport::fileImage(KESH_SHARED_ROMS "/ca65-example.nes");
    if (image.empty())
        QSKIP("the free test images are not present");
    testsupport::SimVolume volume;
    std::string error;
    QVERIFY(volume.dumper().insertCartridge(image, {}, error));
    MainTab tab;
    tab.findChild<QPushButton *>("infoButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(tab.findChild<QPushButton *>("infoButton")->isEnabled(), 30000);
    const QString log = tab.findChild<QTextEdit *>("console")->toPlainText();
    QVERIFY2(log.contains("Title: ca65-example"), qPrintable(log));
    QVERIFY(log.contains("PRG Size: 32KB"));
    QCOMPARE(shown(tab, "prgSizeCombo"), QStringLiteral("32 K"));
    QCOMPARE(shown(tab, "mirTypeCombo"), QStringLiteral("VERTICAL"));
}

QTEST_MAIN(TestInfoPanel)
#include "tst_infopanel.moc"
