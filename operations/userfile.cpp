#include "operations/userfile.h"

#include <QFileInfo>

bool regularOrAbsent(const QString &path)
{
    const QFileInfo info(path);
    return !info.exists() || info.isFile();
}
