#include "app/startup.h"

#include <QApplication>
#include <QFile>
#include <QTranslator>

QString catalogueFor(QLocale::Language language, const QString &programDir)
{
    if (language == QLocale::Japanese)
        return programDir + QStringLiteral("/fc3_jpn.qm");
    if (language == QLocale::Chinese)
        return programDir + QStringLiteral("/fc3_chs.qm");
    return programDir + QStringLiteral("/fc3_en.qm");
}

bool installCatalogue(QApplication &app, QTranslator &translator, const QLocale &locale,
                      const QString &programDir)
{
    const QString path = catalogueFor(locale.language(), programDir);
    if (!QFile::exists(path))
        return false;
    // A catalogue that fails to load leaves an empty translator: texts stay as they are.
    (void)translator.load(path);
    app.installTranslator(&translator);
    return true;
}

QString buildDate()
{
    // __DATE__ pads days below 10 with a blank ("Oct  9 2020").
    return QString::fromLatin1(__DATE__).simplified();
}
