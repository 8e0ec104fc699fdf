// keshbench_startup: the program's start-up as its main() makes it, which
// prints "shown" and ends once the main window has painted for the first time.
#include "app/startup.h"
#include "app/tabdialog.h"
#include "packaging/appicon.h"

#include <QApplication>
#include <QEvent>
#include <QTranslator>

#include <cstdio>

namespace
{

class FirstPaint : public QObject
{
  public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            std::printf("shown\n");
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
