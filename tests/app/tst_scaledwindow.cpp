// The window at 200 % scaling on a 1920x1080 screen, 960x540 logical pixels:
// the log, not the settings or the buttons, takes the spare height.
#include "app/tabdialog.h"
#include "tests/support/simvolume.h"
#include "tests/ui/temporarysettings.h"
#include "ui/console.h"
#include "ui/maintab.h"

#include <QApplication>
#include <QtTest>

class TestScaledWindow : public QObject
{
    Q_OBJECT
  private slots:
    void logGetsTheHeight();

  private:
    TemporarySettings preferences;
};

void TestScaledWindow::logGetsTheHeight()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    testsupport::SimVolume volume;
    TabDialog window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *console = window.findChild<MainTab *>()->findChild<Console *>("console");
    const auto lines = [console] {
        return console->viewport()->height() / console->fontMetrics().lineSpacing();
    };
    window.resize(960, 540);
    QTRY_COMPARE(window.height(), 540);
    // The settings keep their height; all the rest is the log's.
    QTRY_VERIFY2(lines() >= 6, qPrintable(QStringLiteral("%1 lines").arg(lines())));
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestScaledWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scaledwindow.moc"
