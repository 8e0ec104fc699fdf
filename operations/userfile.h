#pragma once
// The user's image and save files must be plain files: reading a FIFO blocks,
// and writing a result over a device node or a folder would replace it.
#include <QString>

#include <cstdint>

// True for a regular file (or a link to one), and for a path where nothing is yet.
bool regularOrAbsent(const QString &path);

// Writes the bytes beside path and puts them in its place only when all of
// them are written, so that a failed write leaves any file there as it was.
bool writeWholeFile(const QString &path, const uint8_t *data, int size);
