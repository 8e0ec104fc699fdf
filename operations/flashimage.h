#pragma once
// The image a flash run writes: its header's layout, checked against the
// file's bytes before anything on the cartridge is erased.
#include "operations/inesheader.h"
#include "operations/logsink.h"

#include <QCoreApplication>

#include <vector>

class FlashImage
{
    Q_DECLARE_TR_FUNCTIONS(FlashImage)
  public:
    // The layout of the file's bytes; false, with the reason logged, for an
    // image that cannot be written whole.
    static bool layoutOf(const std::vector<uint8_t> &file, InesLayout &layout, const LogSink &log);
};
