#include "app/startup.h"
#include "app/tabdialog.h"
#include "cartdb/cartridgedatabase.h"
#include "packaging/appicon.h"
#include "translations/catalogue.h"

#include <QApplication>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    QApplication::setWindowIcon(applicationIcon());
    QTranslator translator;
    installCatalogue(translator, QLocale(), QApplication::applicationDirPath());
    // Parse the built-in database now, so that a damaged table is reported at start.
    CartridgeDatabase::builtIn();
    TabDialog window;
    window.show();
    return app.exec();
}
