#include "operations/readback.h"

#include <algorithm>
#include <utility>

namespace
{

// The first offset where two ranges differ, or -1.
int firstDifference(const uint8_t *a, const uint8_t *b, int length)
{
    const auto found = std::mismatch(a, a + length, b);
    return found.first == a + length ? -1 : int(found.first - a);
}

QString hex(int value)
{
    return QString::number(uint32_t(value), 16);
}

} // namespace

ReadBack::ReadBack(ScriptPass &pass, ReadPass read, LogSink log)
    : pass_(pass), read_(std::move(read)), log_(std::move(log))
{
}

bool ReadBack::fail(const QString &reason) const
{
    log_(reason);
    return false;
}

bool ReadBack::image(const std::vector<uint8_t> &image, int imagePrgOffset, const PrepareDump &prepare)
{
    log_(tr("Reading the cartridge back to compare it with the image..."));
    if (!prepare())
        return false;
    const int prgSize = pass_.prgSize;
    const int chrSize = pass_.chrSize;
    const int prgOffset = pass_.prgOffset;
    pass_.prgCursor = prgOffset;
    pass_.chrCursor = prgOffset + prgSize;
    if (!read_(DumpRom))
        return false;
    const uint8_t *read = pass_.buffer.data() + prgOffset;
    const uint8_t *expected = image.data() + imagePrgOffset;
    const int prgAt = firstDifference(expected, read, prgSize);
    const int chrAt = firstDifference(expected + prgSize, read + prgSize, chrSize);
    if (prgAt >= 0 || chrAt >= 0) {
        differed_ = true;
        const bool prg = prgAt >= 0;
        return fail(tr("The cartridge reads back differently from the image, first at %1 offset 0x%2.")
                        .arg(prg ? QStringLiteral("PRG") : QStringLiteral("CHR"))
                        .arg(hex(prg ? prgAt : chrAt)));
    }
    log_(tr("Verified: the cartridge reads back equal to the image."));
    return true;
}

bool ReadBack::save()
{
    log_(tr("Reading the save memory back to compare it with the file..."));
    const std::vector<uint8_t> written = pass_.buffer;
    std::fill(pass_.buffer.begin(), pass_.buffer.end(), 0);
    pass_.prgCursor = 0;
    if (!read_(ReadSave))
        return false;
    const int at = firstDifference(written.data(), pass_.buffer.data(), pass_.saveSize);
    if (at >= 0)
        return fail(
            tr("The save memory reads back differently from the file, first at offset 0x%1.").arg(hex(at)));
    log_(tr("Verified: the save memory reads back equal to the file."));
    return true;
}
