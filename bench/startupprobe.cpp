// keshbench_startup: the program's start-up as its main() makes it, which
// prints "shown", its resident size and the peak of it (KiB), and ends once
// the main window has painted for the first time.
#include "app/startup.h"
#include "app/tabdialog.h"
#include "packaging/appicon.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTranslator>

#include <cstdio>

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
    skipUnusedGlIntegration();
    QApplication app(argc, argv);
    QTranslator translator;
    setUpApplication(translator);
    QApplication::setWindowIcon(applicationIcon());
    TabDialog window;
    FirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}
