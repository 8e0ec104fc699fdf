#pragma once
// Choosing the translation catalogue and forming the window title.
#include <QLocale>
#include <QString>

class QApplication;
class QTranslator;

// The one catalogue the system language asks for, in the program's directory.
QString catalogueFor(QLocale::Language language, const QString &programDir);

// Loads and installs the catalogue that catalogueFor chooses when that file
// exists; there is no fall-back to another one. True when installed.
bool installCatalogue(QApplication &app, QTranslator &translator, const QLocale &locale,
                      const QString &programDir);

// The build date as "Oct 10 2020"; days below 10 have no leading blank or zero ("Oct 9 2020").
QString buildDate();
