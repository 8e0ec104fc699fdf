#include "app/startup.h"

QString buildDate()
{
    // __DATE__ pads days below 10 with a blank ("Oct  9 2020").
    return QString::fromLatin1(__DATE__).simplified();
}
