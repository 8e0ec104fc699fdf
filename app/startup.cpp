#include "app/startup.h"

#include "cartdb/cartridgedatabase.h"
#include "translations/catalogue.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

void skipUnusedGlIntegration()
{
    static const char kVariable[] = "QT_XCB_GL_INTEGRATION";
    if (!qEnvironmentVariableIsSet(kVariable))
        qputenv(kVariable, "none");
}

void setUpApplication(QTranslator &translator)
{
    QApplication::setOrganizationName(QStringLiteral("keshdumper"));
    QApplication::setApplicationName(QStringLiteral("keshdumper"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    installCatalogue(translator, QLocale(), QApplication::applicationDirPath());
    // Owned by the application, so it stays installed for the whole run.
    installQtCatalogue(*new QTranslator(qApp), QLocale(),
                       QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    CartridgeDatabase::builtIn();
}

QString buildDate()
{
    // __DATE__ pads days below 10 with a blank ("Oct  9 2020").
    return QString::fromLatin1(__DATE__).simplified();
}
