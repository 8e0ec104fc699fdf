// keshshot FILE.png: grabs the main window as it looks after start-up.
#include "app/tabdialog.h"
#include "packaging/appicon.h"

#include <QApplication>
#include <QStyleFactory>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: keshshot FILE.png\n");
        return 1;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    QApplication::setWindowIcon(applicationIcon());
    TabDialog window;
    window.show();
    QApplication::processEvents();
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "keshshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
