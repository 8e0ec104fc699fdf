#pragma once
// The CHR ROM drawn as its 8x8 tiles of two bits per pixel in four greys,
// one row of 64 tiles per 1 KiB bank. Needs no widgets, so that keshdump
// writes the same sheet the window shows.
#include "operations/userfile.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include <cstddef>
#include <cstdint>

class ChrTiles
{
    Q_DECLARE_TR_FUNCTIONS(ChrTiles)
  public:
    static constexpr int kTileSide = 8;
    static constexpr int kTileBytes = 16;
    static constexpr int kTilesPerRow = 1024 / kTileBytes;

    // A null image when there are no bytes. A last bank cut short is filled with colour 0.
    static QImage sheet(const uint8_t *chr, size_t length);
    // The grey of a pixel's two bits: 0 black to 3 white.
    static QRgb grey(int value);
    // Writes the sheet as a PNG, whole or not at all; false with the reason in error.
    static bool writePng(const QImage &sheet, const FileName &path, QString &error);
};
