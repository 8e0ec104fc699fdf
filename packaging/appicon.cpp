#include "packaging/appicon.h"

#include <QDir>

QIcon applicationIcon()
{
    QIcon icon;
    // Each file's own size tells the icon which entry it is.
    for (const QFileInfo &file : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files))
        icon.addFile(file.filePath());
    return icon;
}
