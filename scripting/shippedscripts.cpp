#include "scripting/shippedscripts.h"

#include "scripting/scripthost.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace
{

// Larger than any shipped script; a bigger file is not read at all.
constexpr qint64 kLargestScript = 1 << 20;

bool readText(const QString &path, QByteArray &text)
{
    // Opening a FIFO would wait for a writer; only the child may wait like that.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestScript)
        return false;
    text = file.read(kLargestScript + 1);
    return text.size() <= kLargestScript;
}

} // namespace

bool ShippedScripts::holds(const QByteArray &text)
{
    const QByteArray digest = QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
    const auto end = kDigests + kCount;
    const auto found =
        std::lower_bound(kDigests, end, digest.constData(),
                         [](const char *entry, const char *key) { return std::strcmp(entry, key) < 0; });
    return found != end && digest == *found;
}

bool ShippedScripts::read(const QString &scriptPath, Texts &texts)
{
    texts.preludePath = preludePath(scriptPath);
    return readText(texts.preludePath, texts.prelude) && readText(scriptPath, texts.script) &&
           holds(texts.prelude) && holds(texts.script);
}
