// keshscript: the script child of keshdumper and keshdump. It is started by
// their workers, never by a user, and speaks only frames on its standard
// input and output.
#include "scripting/scriptchild.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    ScriptChild child;
    QCoreApplication application(argc, argv);
    return child.exec();
}
