#pragma once
// The user's image and save files must be plain files: reading a FIFO blocks,
// and writing a result over a device node or a folder would replace it.
#include <QString>

// True for a regular file (or a link to one), and for a path where nothing is yet.
bool regularOrAbsent(const QString &path);
