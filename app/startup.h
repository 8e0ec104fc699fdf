#pragma once
// What the program does before its window appears, and what the window shows of its build.
#include <QString>

class QTranslator;

// The names the program's stored preferences go under, the fusion style, the
// catalogue of the system language from the program's directory with Qt's own
// beside it, and the built-in database parsed at once, so that a damaged table
// is reported at start.
void setUpApplication(QTranslator &translator);

// The build date as "Oct 10 2020"; days below 10 have no leading blank or zero ("Oct 9 2020").
QString buildDate();
