#pragma once
// Compares what a flash or save-write run wrote with what the cartridge then
// reads, through the board's own read functions: only a cartridge that
// reads back equal is called written.
#include "operations/logsink.h"
#include "scripting/operationkind.h"
#include "scripting/scriptpass.h"

#include <QCoreApplication>

#include <functional>
#include <vector>

class ReadBack
{
    Q_DECLARE_TR_FUNCTIONS(ReadBack)
  public:
    // One script pass of a kind over the pass's buffer.
    using ReadPass = std::function<bool(OperationKind)>;
    // Makes the pass's buffer ready for a dump of its sizes.
    using PrepareDump = std::function<bool()>;

    ReadBack(ScriptPass &pass, ReadPass read, LogSink log);

    // image: the image file's bytes, its PRG at imagePrgOffset, CHR after it.
    bool image(const std::vector<uint8_t> &image, int imagePrgOffset, const PrepareDump &prepare);
    // The save memory against what the buffer holds now.
    bool save();
    // Whether the last comparison read the cartridge whole and found it different.
    bool differed() const { return differed_; }

  private:
    bool fail(const QString &reason) const;

    ScriptPass &pass_;
    ReadPass read_;
    LogSink log_;
    bool differed_ = false;
};
