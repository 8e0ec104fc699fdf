#include "operations/chrtiles.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>

namespace
{

void drawTile(QImage &image, const uint8_t *tile, size_t available, int left, int top)
{
    for (int y = 0; y < ChrTiles::kTileSide; ++y) {
        const size_t lowAt = size_t(y), highAt = size_t(y) + 8;
        const uint8_t low = lowAt < available ? tile[lowAt] : 0;
        const uint8_t high = highAt < available ? tile[highAt] : 0;
        uchar *line = image.scanLine(top + y) + left;
        for (int x = 0; x < ChrTiles::kTileSide; ++x) {
            const int bit = 7 - x;
            line[x] = uchar(((low >> bit) & 1) | (((high >> bit) & 1) << 1));
        }
    }
}

} // namespace

QRgb ChrTiles::grey(int value)
{
    const int level = value * 85;
    return qRgb(level, level, level);
}

QImage ChrTiles::sheet(const uint8_t *chr, size_t length)
{
    if (length == 0)
        return QImage();
    const size_t tiles = (length + kTileBytes - 1) / kTileBytes;
    const int rows = int((tiles + kTilesPerRow - 1) / kTilesPerRow);
    QImage image(kTilesPerRow * kTileSide, rows * kTileSide, QImage::Format_Indexed8);
    image.setColorTable({grey(0), grey(1), grey(2), grey(3)});
    image.fill(0);
    for (size_t tile = 0; tile < tiles; ++tile) {
        const size_t at = tile * kTileBytes;
        drawTile(image, chr + at, length - at, int(tile % kTilesPerRow) * kTileSide,
                 int(tile / kTilesPerRow) * kTileSide);
    }
    return image;
}

bool ChrTiles::writePng(const QImage &sheet, const FileName &path, QString &error)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    QString reason;
    if (!writer.write(sheet))
        reason = writer.errorString();
    else if (writeWholeFile(path, reinterpret_cast<const uint8_t *>(png.constData()), png.size(), &reason))
        return true;
    error = tr("Cannot write the tile sheet %1: %2").arg(QDir::toNativeSeparators(path.shown()), reason);
    return false;
}
