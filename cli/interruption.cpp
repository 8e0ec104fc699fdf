#include "cli/interruption.h"

#include "cli/exitstatus.h"
#include "device/boundedcall.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace
{

// How often the watchdog looks for a signal: a handler can wake no thread.
constexpr std::chrono::milliseconds kLook{50};

volatile std::sig_atomic_t caught = 0;
using Handler = void (*)(int);
Handler previousInt = SIG_DFL;
Handler previousTerm = SIG_DFL;

// The run's own Cancel comes first, so that a device call it ends is taken
// for the Cancel and not for a dumper that stopped answering.
constexpr std::chrono::milliseconds kAbandonAfter{300};

void onSignal(int signal)
{
    caught = 1;
    std::signal(signal, SIG_DFL);
}

} // namespace

Interruption::Interruption()
    : farewell_(
          QCoreApplication::translate("FamicomThread", "Cancelled by the user.").toLocal8Bit().toStdString())
{
    caught = 0;
    previousInt = std::signal(SIGINT, onSignal);
    previousTerm = std::signal(SIGTERM, onSignal);
    watchdog_ = std::thread(&Interruption::watch, this);
}

Interruption::~Interruption()
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        ending_ = true;
    }
    ended_.notify_all();
    watchdog_.join();
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
}

bool Interruption::requested()
{
    return caught != 0;
}

void Interruption::watch()
{
    std::unique_lock<std::mutex> guard(lock_);
    while (!ending_ && !caught)
        ended_.wait_for(guard, kLook);
    if (ending_ || ended_.wait_for(guard, kAbandonAfter, [this] { return ending_; }))
        return;
    device_abandon();
    if (ended_.wait_for(guard, kGrace - kAbandonAfter, [this] { return ending_; }))
        return;
    // The run is held by a call that never returns: end without it. Its
    // thread cannot be joined, so nothing may run the exit handlers.
    std::fprintf(stdout, "\n%s\n", farewell_.c_str());
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(ExitFailure);
}
