#pragma once
// Ctrl-C and SIGTERM while keshdump runs: the first asks the run to stop, as
// the window's Cancel does, so that it ends cleanly with its report and the
// terminal as it was; a second one ends the program at once.
class Interruption
{
  public:
    Interruption();
    ~Interruption();
    Interruption(const Interruption &) = delete;
    Interruption &operator=(const Interruption &) = delete;

    // Whether a signal came since the handlers were installed.
    static bool requested();
};
