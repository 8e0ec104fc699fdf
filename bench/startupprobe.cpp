// keshbench_startup: the program's start-up as its main() makes it, which
// prints "shown" and ends once the main window has painted for the first time.
#include "app/tabdialog.h"
#include "packaging/appicon.h"
#include "translations/catalogue.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QStyleFactory>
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
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    QApplication::setWindowIcon(applicationIcon());
    QTranslator translator;
    installCatalogue(translator, QLocale(), QApplication::applicationDirPath());
    TabDialog window;
    FirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}
