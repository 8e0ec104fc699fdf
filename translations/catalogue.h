#pragma once
// Choosing and installing the one translation catalogue the system language asks for.
#include <QLocale>
#include <QString>

class QTranslator;

// The catalogue for a language, in the program's directory.
QString catalogueFor(QLocale::Language language, const QString &programDir);

// Loads and installs the catalogue that catalogueFor chooses when that file
// exists; there is no fall-back to another one. True when installed.
bool installCatalogue(QTranslator &translator, const QLocale &locale, const QString &programDir);
