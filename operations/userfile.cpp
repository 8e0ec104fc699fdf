#include "operations/userfile.h"

#include "device/channel.h"

#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace
{

bool failWith(QString *reason, const QString &why)
{
    if (reason)
        *reason = why;
    return false;
}

QString notRegular()
{
    return QStringLiteral("not a regular file");
}

} // namespace

bool regularOrAbsent(const FileName &path)
{
    struct stat info;
    // A name that cannot be examined is left to the open that follows, which says why.
    return ::stat(path.system(), &info) != 0 || S_ISREG(info.st_mode);
}

bool writeWholeFile(const FileName &path, const uint8_t *data, int size, QString *reason)
{
    int error = 0;
    if (replace_file(path.system(), data, size, &error))
        return true;
    if (reason)
        *reason = qt_error_string(error);
    return false;
}

#ifndef Q_OS_WIN
bool readRegularFile(const FileName &path, QByteArray &bytes, QString *reason)
{
    struct stat info;
    if (::stat(path.system(), &info) != 0)
        return failWith(reason, qt_error_string(errno));
    if (!S_ISREG(info.st_mode))
        return failWith(reason, notRegular());
    // Not blocking: what was a file a moment ago may be a FIFO now.
    const int fd = ::open(path.system(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failWith(reason, qt_error_string(errno));
    QByteArray read;
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    int error = ok ? 0 : -1;
    char chunk[65536];
    while (ok) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || read.size() > INT_MAX - int(sizeof chunk)) {
            error = got < 0 ? errno : EFBIG;
            ok = false;
        }
        if (got <= 0)
            break;
        read.append(chunk, int(got));
    }
    ::close(fd);
    if (!ok)
        return failWith(reason, error < 0 ? notRegular() : qt_error_string(error));
    bytes = read;
    return true;
}
#else
bool readRegularFile(const FileName &path, QByteArray &bytes, QString *reason)
{
    const QString name = path.shown();
    if (QFileInfo::exists(name) && !QFileInfo(name).isFile())
        return failWith(reason, notRegular());
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return failWith(reason, file.errorString());
    bytes = file.readAll();
    return true;
}
#endif
