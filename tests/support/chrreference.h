#pragma once
// The CHR tile sheet drawn straight from the bytes, to hold the program's
// sheets against: each pixel from the two bit planes as written down for the
// NES, the low plane's 8 bytes, then the high plane's; 64 tiles a row.
#include <QByteArray>
#include <QImage>

inline QImage referenceSheet(const QByteArray &chr)
{
    QImage sheet(512, chr.size() / 1024 * 8, QImage::Format_RGB32);
    for (int tile = 0; tile < chr.size() / 16; ++tile)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const int low = (uchar(chr[tile * 16 + y]) >> (7 - x)) & 1;
                const int high = (uchar(chr[tile * 16 + 8 + y]) >> (7 - x)) & 1;
                const int grey = (low + 2 * high) * 85;
                sheet.setPixel(tile % 64 * 8 + x, tile / 64 * 8 + y, qRgb(grey, grey, grey));
            }
    return sheet;
}
