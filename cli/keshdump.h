#pragma once
// keshdump without its main: the command line in, the exit status out.
#include <QStringList>

#include <cstdio>

// arguments without the program's name; out and err stand for standard output
// and standard error.
int runKeshdump(const QStringList &arguments, FILE *out, FILE *err);
