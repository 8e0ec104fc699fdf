// keshbench_startup: the program's start-up as its main() makes it, which
// prints "shown", its resident size and the peak of it (KiB), and ends once
// the main window has painted for the first time.
//
//   keshbench_startup [MOUNTINFO]
//
// MOUNTINFO, a mount table in the form of /proc/self/mountinfo, stands for the
// system's: keshbench gives one that shows a single simulated dumper, so that
// the window's search for the dumper meets neither the other benchmark drives
// nor those of anyone else's runs.
#include "app/startup.h"
#include "app/tabdialog.h"
#include "device/platform_posix.h"
#include "packaging/appicon.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTranslator>

#include <cstdio>
#include <memory>

namespace
{

// A figure of /proc/self/status in KiB.
long statusKib(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

class FirstPaint : public QObject
{
  public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            std::printf("shown %ld %ld\n", statusKib("VmRSS"), statusKib("VmHWM"));
            std::fflush(stdout);
            QCoreApplication::exit(0);
            watched->removeEventFilter(this);
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    std::unique_ptr<platform::PosixPlatform> system;
    if (argc > 1) {
        platform::SystemTables tables;
        tables.mountInfo = argv[1];
        system = std::make_unique<platform::PosixPlatform>(tables);
        platform::install(system.get());
    }
    skipUnusedGlIntegration();
    QApplication app(argc, argv);
    QTranslator translator;
    setUpApplication(translator);
    QApplication::setWindowIcon(applicationIcon());
    TabDialog window;
    FirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    window.show();
    const int result = app.exec();
    platform::install(nullptr);
    return result;
}
