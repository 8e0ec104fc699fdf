#include "app/startup.h"

#include "cartdb/cartridgedatabase.h"
#include "translations/catalogue.h"

#include <QApplication>
#include <QLocale>
#include <QStyleFactory>

void setUpApplication(QTranslator &translator)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    installCatalogue(translator, QLocale(), QApplication::applicationDirPath());
    CartridgeDatabase::builtIn();
}

QString buildDate()
{
    // __DATE__ pads days below 10 with a blank ("Oct  9 2020").
    return QString::fromLatin1(__DATE__).simplified();
}
