#pragma once
// keshdump without its main: the command line in, the exit status out.
#include <QStringList>

#include <cstdio>

class QTranslator;

// arguments without the program's name; out and err stand for standard output
// and standard error.
int runKeshdump(const QStringList &arguments, FILE *out, FILE *err);

// Loads the catalogue that the system language asks for from the program's
// folder, as the window does, and installs it; false when there is none.
bool installCatalogue(QTranslator &translator);
