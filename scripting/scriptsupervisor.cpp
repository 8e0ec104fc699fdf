#include "scripting/scriptsupervisor.h"

#include "scripting/busrelay.h"
#include "scripting/scripthost.h"
#include "scripting/scriptjob.h"
#include "scripting/scriptpass.h"
#include "scripting/scriptsandbox.h"
#include "scripting/shippedscripts.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFileInfo>
#include <QProcess>

#include <atomic>

namespace
{

using Clock = std::chrono::steady_clock;

thread_local ScriptSupervisor *active = nullptr;
std::atomic<long long> quietMs{ScriptSupervisor::kDefaultQuietLimit.count()};

constexpr int kPollMs = 20;
constexpr int kWriteWaitMs = 1000;
constexpr int kExitWaitMs = 2000;

QString translated(const char *text)
{
    return QCoreApplication::translate("FamicomThread", text);
}

QString malformedReport()
{
    return translated(QT_TRANSLATE_NOOP("FamicomThread", "the script engine sent a malformed report"));
}

} // namespace

ScriptSupervisor::ScriptSupervisor(const QString &script) : outer_(active)
{
    if (outer_)
        return;
    active = this;
    // A child for a script of the user's starts while the run finds and sets up the dumper.
    ShippedScripts::Texts shipped;
    if (!script.isEmpty() && !ShippedScripts::read(script, shipped))
        launch();
}

ScriptSupervisor::~ScriptSupervisor()
{
    // An idle child ends as soon as its pipe closes.
    if (child_ && child_->state() != QProcess::NotRunning) {
        child_->closeWriteChannel();
        if (!child_->waitForFinished(kExitWaitMs))
            discard();
    }
    if (active == this)
        active = nullptr;
}

bool ScriptSupervisor::run(ScriptPass &worker, OperationKind kind)
{
    ShippedScripts::Texts shipped;
    if (ShippedScripts::read(worker.scriptPath, shipped))
        return runScriptHere(worker, kind, &shipped);
    if (active)
        return active->pass(worker, kind);
    ScriptSupervisor own;
    return own.pass(worker, kind);
}

void ScriptSupervisor::setQuietLimit(std::chrono::milliseconds limit)
{
    quietMs.store(limit.count());
}

std::chrono::milliseconds ScriptSupervisor::quietLimit()
{
    return std::chrono::milliseconds(quietMs.load());
}

QString ScriptSupervisor::childProgram()
{
#ifdef _WIN32
    return QCoreApplication::applicationDirPath() + QStringLiteral("/keshscript.exe");
#else
    return QCoreApplication::applicationDirPath() + QStringLiteral("/keshscript");
#endif
}

void ScriptSupervisor::launch()
{
    child_ = std::make_unique<QProcess>();
    // The engine's call stacks (when asked for) go where this program's own errors go.
    child_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child_->start(childProgram(), QStringList());
}

bool ScriptSupervisor::started(ScriptPass &worker)
{
    if (!child_ || child_->state() == QProcess::NotRunning) {
        discard();
        launch();
    }
    if (child_->state() == QProcess::Running || child_->waitForStarted())
        return true;
    worker.report(
        translated(QT_TRANSLATE_NOOP("FamicomThread", "The script engine %1 could not be started: %2."))
            .arg(childProgram(), child_->errorString()));
    child_.reset();
    return false;
}

bool ScriptSupervisor::send(ScriptWire::Type type, const QByteArray &payload)
{
    child_->write(ScriptWire::frame(type, payload));
    while (child_->bytesToWrite() > 0)
        if (!child_->waitForBytesWritten(kWriteWaitMs))
            return false;
    return true;
}

// When the child last reached the cartridge, and whether and when it was told to stop.
struct ScriptSupervisor::PassState {
    Clock::time_point lastExchange;
    Clock::time_point cancelledAt;
    bool cancelSent;
};

bool ScriptSupervisor::pass(ScriptPass &worker, OperationKind kind)
{
    if (!started(worker))
        return false;
    wire_ = ScriptWire();
    send(ScriptWire::Job, ScriptJob::encode(worker, kind));
    PassState state{Clock::now(), Clock::time_point{}, false};
    for (;;) {
        const Step step = takeFrames(worker, state);
        if (step != Step::Going) {
            // A child told to stop keeps that; the next pass gets a fresh one.
            if (state.cancelSent)
                discard();
            return step == Step::Succeeded;
        }
        if (wire_.broken())
            return stopped(worker, malformedReport());
        if (child_->state() == QProcess::NotRunning) {
            const QByteArray rest = child_->readAllStandardOutput();
            if (rest.isEmpty())
                return stopped(worker, endReason());
            wire_.append(rest);
            continue;
        }
        if (!withinBounds(worker, state))
            return false;
        if (child_->waitForReadyRead(kPollMs) || child_->bytesAvailable() > 0)
            wire_.append(child_->readAllStandardOutput());
    }
}

ScriptSupervisor::Step ScriptSupervisor::takeFrames(ScriptPass &worker, PassState &state)
{
    ScriptWire::Type type;
    QByteArray payload;
    while (wire_.next(type, payload)) {
        const Step step = handle(worker, type, payload);
        if (step != Step::Going)
            return step;
        if (type == ScriptWire::Bus)
            state.lastExchange = Clock::now();
    }
    return Step::Going;
}

// Passes the user's Cancel on, and ends a child past its grace or quiet bound.
bool ScriptSupervisor::withinBounds(ScriptPass &worker, PassState &state)
{
    const Clock::time_point now = Clock::now();
    if (!state.cancelSent && worker.cancelFlag.load() != 0) {
        send(ScriptWire::Cancel);
        state.cancelSent = true;
        state.cancelledAt = now;
    }
    if (state.cancelSent && now - state.cancelledAt > kCancelGrace) {
        discard();
        worker.report(stoppedMessage(ScriptStopped::Reason::Cancelled));
        return false;
    }
    if (!state.cancelSent && now - state.lastExchange > quietLimit())
        return stopped(worker,
                       translated(QT_TRANSLATE_NOOP("FamicomThread",
                                                    "it went %1 seconds without reaching the cartridge"))
                           .arg(quietLimit().count() / 1000.0));
    return true;
}

ScriptSupervisor::Step ScriptSupervisor::handle(ScriptPass &worker, ScriptWire::Type type,
                                                const QByteArray &payload)
{
    switch (type) {
    case ScriptWire::Log:
        worker.report(QString::fromUtf8(payload));
        return Step::Going;
    case ScriptWire::Progress: {
        QDataStream in(payload);
        qint32 ile = 0, max = 0;
        in >> ile >> max;
        worker.reportProgress(ile, max);
        return Step::Going;
    }
    case ScriptWire::Bus: {
        const QByteArray reply = BusRelay::serve(payload);
        // A Cancel ends the exchange in hand: the child learns of it before the failed reply.
        if (worker.cancelFlag.load() != 0)
            send(ScriptWire::Cancel);
        send(ScriptWire::Reply, reply);
        return Step::Going;
    }
    case ScriptWire::Erasing:
        worker.eraseBegun = true;
        return Step::Going;
    case ScriptWire::Done: {
        bool succeeded = false;
        if (!ScriptJob::decodeResult(payload, worker, succeeded)) {
            stopped(worker, malformedReport());
            return Step::Failed;
        }
        return succeeded ? Step::Succeeded : Step::Failed;
    }
    default:
        stopped(worker, malformedReport());
        return Step::Failed;
    }
}

QString ScriptSupervisor::endReason() const
{
    if (child_->exitStatus() == QProcess::CrashExit)
        return translated(QT_TRANSLATE_NOOP("FamicomThread", "the script engine crashed (signal %1)"))
            .arg(child_->exitCode());
    return translated(QT_TRANSLATE_NOOP("FamicomThread", "the script engine ended with status %1 in mid-run"))
        .arg(child_->exitCode());
}

bool ScriptSupervisor::stopped(ScriptPass &worker, const QString &reason)
{
    const QString script = QFileInfo(worker.scriptPath).fileName();
    worker.report(translated(QT_TRANSLATE_NOOP("FamicomThread", "The mapper script %1 stopped the run: %2."))
                      .arg(script, reason));
    discard();
    return false;
}

void ScriptSupervisor::discard()
{
    if (!child_)
        return;
    if (child_->state() != QProcess::NotRunning) {
        child_->kill();
        child_->waitForFinished(kExitWaitMs);
    }
    child_.reset();
}

bool runOperationScript(ScriptPass &worker)
{
    return runOperationScript(worker, worker.operation);
}

bool runOperationScript(ScriptPass &worker, OperationKind kind)
{
    return ScriptSupervisor::run(worker, kind);
}
