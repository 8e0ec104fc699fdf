#pragma once
// Runs the script passes of a worker: those of the program's own scripts in
// this process, any other in a script child (the keshscript program beside
// this one), relaying what the child reports, in order, as the worker's own
// signals. The bus operations the child asks for run here,
// under this thread's device claim. Cancel asks the child to stop and ends
// it if it has not within kCancelGrace; a child that crashes, ends in mid-pass
// or goes quietLimit() without reaching the cartridge is ended, and the pass
// fails with one line.
//
// While a supervisor lives, the passes of its thread share one child, so that
// a run starts one process however many passes it makes. Made for a script
// that is not the program's own, it starts the child at once, beside the run's
// own set-up; otherwise on the first pass that needs one. A supervisor made
// while another lives on the thread adds nothing and shares the outer one's.
#include "scripting/operationkind.h"
#include "scripting/scriptwire.h"

#include <QString>

#include <chrono>
#include <memory>

class ScriptPass;
class QProcess;

// The whole script run for the worker's operation; true when every entry
// function it called succeeded and moved all the bytes it had to. A script
// other than the program's own runs in a script child, so that no script can
// crash or hang the program.
bool runOperationScript(ScriptPass &worker);
// The same for another kind of pass over the worker's buffer, such as
// reading back what a flash run wrote.
bool runOperationScript(ScriptPass &worker, OperationKind kind);

class ScriptSupervisor
{
  public:
    static constexpr std::chrono::milliseconds kCancelGrace{1500};
    static constexpr std::chrono::milliseconds kDefaultQuietLimit{5000};

    // script: the one the run will most likely pass first, if known.
    explicit ScriptSupervisor(const QString &script = QString());
    ~ScriptSupervisor();
    ScriptSupervisor(const ScriptSupervisor &) = delete;
    ScriptSupervisor &operator=(const ScriptSupervisor &) = delete;

    // One pass in the calling thread's supervisor, or in a child of its own.
    static bool run(ScriptPass &worker, OperationKind kind);

    // How long a child may go without a bus operation before it is ended.
    static void setQuietLimit(std::chrono::milliseconds limit);
    static std::chrono::milliseconds quietLimit();

    // The child program: keshscript beside this program.
    static QString childProgram();

  private:
    struct PassState;
    enum class Step { Going, Succeeded, Failed };

    bool pass(ScriptPass &worker, OperationKind kind);
    Step takeFrames(ScriptPass &worker, PassState &state);
    bool withinBounds(ScriptPass &worker, PassState &state);
    void launch();
    bool started(ScriptPass &worker);
    bool send(ScriptWire::Type type, const QByteArray &payload = QByteArray());
    // Handles one frame; Done ends the pass with its result.
    Step handle(ScriptPass &worker, ScriptWire::Type type, const QByteArray &payload);
    bool stopped(ScriptPass &worker, const QString &reason);
    QString endReason() const;
    void discard();

    ScriptSupervisor *outer_;
    std::unique_ptr<QProcess> child_;
    ScriptWire wire_;
};
