#include "operations/userfile.h"

#include <QFileInfo>
#include <QSaveFile>

bool regularOrAbsent(const QString &path)
{
    const QFileInfo info(path);
    return !info.exists() || info.isFile();
}

bool writeWholeFile(const QString &path, const uint8_t *data, int size)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char *>(data), size) == size && file.commit();
}
