#include "cli/interruption.h"
#include "cli/keshdump.h"
#include "device/boundedcall.h"
#include "translations/catalogue.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
#ifdef SIGPIPE
    // Output that nobody reads any more must not end a run halfway through a
    // write to the cartridge; such writes just fail.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    QCoreApplication app(argc, argv);
    QTranslator translator;
    installCatalogue(translator, QLocale(), QCoreApplication::applicationDirPath());
    const Interruption interruption;
    QList<QByteArray> systemArguments;
#ifndef Q_OS_WIN
    // Windows gives the arguments as text already; elsewhere a name is its bytes.
    for (int i = 1; i < argc; ++i)
        systemArguments << QByteArray(argv[i]);
#endif
    const int status = runKeshdump(QCoreApplication::arguments().mid(1), stdout, stderr, systemArguments);
    // A call that the dumper never answered still holds a thread, which the
    // exit handlers would wait for.
    if (device_call_outstanding()) {
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(status);
    }
    return status;
}
