#pragma once
// keshdump without its main: the command line in, the exit status out.
#include <QByteArray>
#include <QList>
#include <QStringList>

#include <cstdio>

// arguments without the program's name, and when given, the same as the
// system's bytes; out and err stand for standard output and standard error.
int runKeshdump(const QStringList &arguments, FILE *out, FILE *err,
                const QList<QByteArray> &systemArguments = {});
