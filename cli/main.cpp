#include "cli/keshdump.h"

#include <QCoreApplication>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTranslator translator;
    installCatalogue(translator);
    return runKeshdump(QCoreApplication::arguments().mid(1), stdout, stderr);
}
