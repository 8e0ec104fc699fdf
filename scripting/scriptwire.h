#pragma once
// The frames that pass between a worker and its script child over a pipe: a
// 4-byte little-endian length, a type byte and the payload. The reader takes
// bytes as they come and hands out whole frames.
#include <QByteArray>

class ScriptWire
{
  public:
    enum Type : char {
        Job = 'J',      // worker to child: one script pass, with the worker's fields
        Reply = 'R',    // worker to child: the result of a bus operation
        Cancel = 'C',   // worker to child: the user cancelled
        Log = 'L',      // child to worker: one log line
        Progress = 'P', // child to worker: set_progress
        Bus = 'B',      // child to worker: a bus operation to run on the dumper
        Done = 'D',     // child to worker: the pass ended, with what it changed
        Erasing = 'E',  // child to worker: a flash pass starts to erase the cartridge
    };

    // A frame larger than this is a broken child, not a message.
    static constexpr int kMaxPayload = 64 << 20;

    static QByteArray frame(Type type, const QByteArray &payload = QByteArray());

    void append(const QByteArray &bytes);
    void append(const char *bytes, int length);
    // Takes the next whole frame off the front; false when none is complete yet.
    bool next(Type &type, QByteArray &payload);
    // Whether the bytes can no longer be frames (an impossible length).
    bool broken() const { return broken_; }

  private:
    QByteArray pending_;
    bool broken_ = false;
};
