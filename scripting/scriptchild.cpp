#include "scripting/scriptchild.h"

#include "scripting/busrelay.h"
#include "scripting/scripthost.h"
#include "scripting/scriptjob.h"
#include "scripting/scriptpass.h"
#include "scripting/scriptsandbox.h"

#include <QCoreApplication>
#include <QDataStream>

#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace
{

ScriptChild *serving = nullptr;

// A child whose worker has gone ends even when its script never returns.
constexpr std::chrono::seconds kOrphanGrace{2};
constexpr int kChunk = 64 * 1024;

#ifdef _WIN32
int duplicate(int fd)
{
    const int copy = _dup(fd);
    _setmode(copy, _O_BINARY);
    return copy;
}
int readSome(int fd, char *bytes, int n)
{
    return _read(fd, bytes, unsigned(n));
}
int writeSome(int fd, const char *bytes, int n)
{
    return _write(fd, bytes, unsigned(n));
}
// What a script reads from standard input or writes to standard output never
// reaches the pipe.
void detachStandardStreams()
{
    const int nothing = _open("NUL", _O_RDONLY);
    _dup2(nothing, 0);
    _close(nothing);
    _dup2(2, 1);
}
#else
int duplicate(int fd)
{
    return ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
}
int readSome(int fd, char *bytes, int n)
{
    return int(::read(fd, bytes, size_t(n)));
}
int writeSome(int fd, const char *bytes, int n)
{
    return int(::write(fd, bytes, size_t(n)));
}
void detachStandardStreams()
{
    const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::dup2(nothing, 0);
    ::close(nothing);
    ::dup2(2, 1);
}
#endif

} // namespace

ScriptChild::ScriptChild()
{
    input_ = duplicate(0);
    output_ = duplicate(1);
    detachStandardStreams();
    boundMemory();
}

void ScriptChild::boundMemory()
{
#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
    const rlimit bound{rlim_t(kAddressSpaceLimit), rlim_t(kAddressSpaceLimit)};
    ::setrlimit(RLIMIT_AS, &bound);
#endif
}

ScriptChild::Pass::Pass(ScriptChild &child) : child_(child) {}

void ScriptChild::Pass::report(const QString &text)
{
    child_.send(ScriptWire::Log, text.toUtf8());
}

void ScriptChild::Pass::reportProgress(int done, int total)
{
    QByteArray payload;
    QDataStream(&payload, QIODevice::WriteOnly) << qint32(done) << qint32(total);
    child_.send(ScriptWire::Progress, payload);
}

int ScriptChild::exec()
{
    serving = this;
    BusRelay::install(exchange);
    Pass worker(*this);
    worker_ = &worker;
    std::thread(&ScriptChild::readFrames, this).detach();
    Frame frame;
    while (take(frame))
        if (frame.first != ScriptWire::Job || !runPass(worker, frame.second))
            std::_Exit(1); // the reader still runs: nothing may be torn down under it
    return 0;
}

bool ScriptChild::runPass(ScriptPass &worker, const QByteArray &job)
{
    OperationKind kind = DumpRom;
    QString catalogue;
    if (!ScriptJob::decode(job, worker, kind, catalogue))
        return false;
    speak(catalogue);
    worker.eraseBegun = false;
    eraseReported_ = false;
    bool succeeded = false;
    try {
        succeeded = runScriptHere(worker, kind);
    } catch (const std::bad_alloc &) {
        worker.report(stoppedMessage(ScriptStopped::Reason::OutOfMemory));
    }
    send(ScriptWire::Done, ScriptJob::encodeResult(worker, succeeded));
    return true;
}

void ScriptChild::speak(const QString &catalogue)
{
    if (catalogue == catalogue_)
        return;
    QCoreApplication::removeTranslator(&translator_);
    catalogue_ = catalogue;
    if (!catalogue.isEmpty() && translator_.load(catalogue))
        QCoreApplication::installTranslator(&translator_);
}

void ScriptChild::readFrames()
{
    ScriptWire wire;
    char chunk[kChunk];
    int got = 0;
    while ((got = readSome(input_, chunk, kChunk)) > 0) {
        wire.append(chunk, got);
        ScriptWire::Type type;
        QByteArray payload;
        while (wire.next(type, payload)) {
            if (type == ScriptWire::Cancel) {
                worker_->cancelFlag.store(1);
                continue;
            }
            std::lock_guard<std::mutex> hold(lock_);
            frames_.emplace_back(type, payload);
            arrived_.notify_one();
        }
        if (wire.broken())
            break;
    }
    {
        std::lock_guard<std::mutex> hold(lock_);
        closed_ = true;
        arrived_.notify_one();
    }
    std::this_thread::sleep_for(kOrphanGrace);
    std::_Exit(0);
}

bool ScriptChild::take(Frame &frame)
{
    std::unique_lock<std::mutex> hold(lock_);
    arrived_.wait(hold, [this] { return closed_ || !frames_.empty(); });
    if (frames_.empty())
        return false;
    frame = std::move(frames_.front());
    frames_.pop_front();
    return true;
}

void ScriptChild::send(ScriptWire::Type type, const QByteArray &payload)
{
    const QByteArray bytes = ScriptWire::frame(type, payload);
    for (int sent = 0; sent < bytes.size();) {
        const int wrote = writeSome(output_, bytes.constData() + sent, bytes.size() - sent);
        if (wrote <= 0)
            std::_Exit(0);
        sent += wrote;
    }
}

// A bus operation waits for its reply; a worker that has gone ends the child.
QByteArray ScriptChild::exchange(const QByteArray &request)
{
    // The worker learns before the erase's first write that the cartridge is
    // about to change, so that it can say so however the pass then ends.
    if (serving->worker_->eraseBegun && !serving->eraseReported_) {
        serving->send(ScriptWire::Erasing, QByteArray());
        serving->eraseReported_ = true;
    }
    serving->send(ScriptWire::Bus, request);
    Frame frame;
    if (!serving->take(frame) || frame.first != ScriptWire::Reply)
        std::_Exit(0);
    return frame.second;
}
