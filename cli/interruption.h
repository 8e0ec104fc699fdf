#pragma once
// Ctrl-C and SIGTERM while keshdump runs: the first asks the run to stop, as
// the window's Cancel does, so that it ends cleanly with its report and the
// terminal as it was; a second one ends the program at once. A device call
// that the dumper never answers cannot hold the program: shortly after the
// first signal every device call is abandoned, and a run that has still not
// ended kGrace after the signal is ended by the program itself.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class Interruption
{
  public:
    // Past the script child's own grace after a Cancel, within two seconds.
    static constexpr std::chrono::milliseconds kGrace{1900};

    Interruption();
    ~Interruption();
    Interruption(const Interruption &) = delete;
    Interruption &operator=(const Interruption &) = delete;

    // Whether a signal came since the handlers were installed.
    static bool requested();

  private:
    void watch();

    std::string farewell_;
    std::mutex lock_;
    std::condition_variable ended_;
    bool ending_ = false;
    std::thread watchdog_;
};
