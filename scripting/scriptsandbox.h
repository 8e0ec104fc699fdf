#pragma once
// Bounds what one script engine may take: its memory, its call depth and its
// time once the user has cancelled. A script that goes past a bound is
// stopped by a ScriptStopped exception that unwinds out of the engine; the
// engine is then abandoned and all of its memory is released at once, since
// an engine left in mid-instruction cannot be closed the usual way.
#include <QString>

#include <cstddef>
#include <unordered_map>

struct ScriptStopped {
    enum class Reason { Cancelled, OutOfMemory, TooDeep, DeviceGone };
    Reason reason;
};

class ScriptSandbox
{
  public:
    static constexpr size_t kMemoryLimit = size_t(64) << 20;
    static constexpr int kCallDepthLimit = 1000;

    // Engines created on this thread while the sandbox lives allocate from it.
    ScriptSandbox();
    ~ScriptSandbox();
    ScriptSandbox(const ScriptSandbox &) = delete;
    ScriptSandbox &operator=(const ScriptSandbox &) = delete;

    void *allocate(size_t size);
    void *reallocate(void *block, size_t size);
    // False when the block is not one of this sandbox's.
    bool release(void *block);

    // The sandbox of the calling thread, or nullptr.
    static ScriptSandbox *current();

  private:
    ScriptSandbox *previous;
    std::unordered_map<void *, size_t> blocks;
    size_t used = 0;
};

// What the log says when a script was stopped.
QString stoppedMessage(ScriptStopped::Reason reason);
