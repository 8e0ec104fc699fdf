#include "operations/romhashes.h"

#include "operations/crc32.h"

#include <QCryptographicHash>

namespace
{

QByteArray digest(const uint8_t *data, size_t length, QCryptographicHash::Algorithm algorithm)
{
    QCryptographicHash hash(algorithm);
    hash.addData(reinterpret_cast<const char *>(data), int(length));
    return hash.result().toHex();
}

} // namespace

RomHashes RomHashes::of(const uint8_t *data, size_t length)
{
    RomHashes hashes;
    hashes.crc32 = ::crc32(data, length);
    hashes.md5 = digest(data, length, QCryptographicHash::Md5);
    hashes.sha1 = digest(data, length, QCryptographicHash::Sha1);
    hashes.sha256 = digest(data, length, QCryptographicHash::Sha256);
    return hashes;
}

QStringList RomHashes::lines() const
{
    return {tr("PRG+CHR MD5: %1").arg(QLatin1String(md5)), tr("PRG+CHR SHA-1: %1").arg(QLatin1String(sha1)),
            tr("PRG+CHR SHA-256: %1").arg(QLatin1String(sha256))};
}
