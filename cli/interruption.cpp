#include "cli/interruption.h"

#include <csignal>

namespace
{

volatile std::sig_atomic_t caught = 0;
using Handler = void (*)(int);
Handler previousInt = SIG_DFL;
Handler previousTerm = SIG_DFL;

void onSignal(int signal)
{
    caught = 1;
    std::signal(signal, SIG_DFL);
}

} // namespace

Interruption::Interruption()
{
    caught = 0;
    previousInt = std::signal(SIGINT, onSignal);
    previousTerm = std::signal(SIGTERM, onSignal);
}

Interruption::~Interruption()
{
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
}

bool Interruption::requested()
{
    return caught != 0;
}
