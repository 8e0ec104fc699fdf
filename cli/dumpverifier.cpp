#include "cli/dumpverifier.h"

#include "device/channel.h"
#include "operations/crc32.h"
#include "operations/inesheader.h"

#include <climits>

namespace
{

struct ImageChecksums {
    uint32_t prg = 0;
    uint32_t chr = 0;
};

bool readChecksums(const FileName &path, ImageChecksums &sums)
{
    const int64_t size = file_size(path.system());
    if (size < kInesHeaderSize || size > INT_MAX)
        return false;
    QByteArray image(int(size), Qt::Uninitialized);
    if (read_file_at(path.system(), reinterpret_cast<uint8_t *>(image.data()), image.size(), 0) <
        image.size())
        return false;
    if (image.size() < kInesHeaderSize)
        return false;
    const auto *bytes = reinterpret_cast<const uint8_t *>(image.constData());
    const qint64 prgSize = inesPrgSize(bytes);
    const qint64 chrSize = inesChrSize(bytes);
    if (image.size() < kInesHeaderSize + prgSize + chrSize)
        return false;
    sums.prg = crc32(bytes + kInesHeaderSize, size_t(prgSize));
    sums.chr = crc32(bytes + kInesHeaderSize + prgSize, size_t(chrSize));
    return true;
}

} // namespace

DumpVerifier::Verdict DumpVerifier::verify(const FileName &imagePath, const CartridgeDatabase &database)
{
    ImageChecksums sums;
    if (!readChecksums(imagePath, sums))
        return {Match::Unreadable, tr("The image cannot be checked: it could not be read in full.")};
    ReleaseRecord release;
    if (database.findRelease(sums.prg, sums.chr, release))
        return {Match::Release,
                tr("The image matches the known release \"%1\" (%2, %3, %4).")
                    .arg(release.englishTitle, release.nativeTitle, release.publisher, release.releaseDate)};
    RomRecord rom;
    if (database.findCartridge(sums.prg, sums.chr, rom))
        return {Match::Cartridge, tr("The image matches the known cartridge \"%1\".").arg(rom.title)};
    return {Match::None, tr("The image matches no known release.")};
}
