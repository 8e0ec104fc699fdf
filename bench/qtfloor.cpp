// The least a Qt program pays to start and end: the libraries Qt Core loads,
// and its application object made and gone. Nothing else.
#include <QCoreApplication>

int main(int argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    return 0;
}
