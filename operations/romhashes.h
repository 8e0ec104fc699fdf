#pragma once
// The digests collectors compare a dump by: those of the headerless PRG
// followed by the CHR, as the lists of known releases give them.
#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

#include <cstddef>
#include <cstdint>

struct RomHashes {
    Q_DECLARE_TR_FUNCTIONS(RomHashes)

  public:
    uint32_t crc32 = 0;
    QByteArray md5; // lower-case hex, as are the others
    QByteArray sha1;
    QByteArray sha256;

    // Of the bytes of the PRG and the CHR, which follow each other in memory.
    static RomHashes of(const uint8_t *data, size_t length);
    // "MD5: ...", "SHA-1: ...", "SHA-256: ..." for the log.
    QStringList lines() const;
};
