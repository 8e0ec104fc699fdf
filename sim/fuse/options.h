#pragma once
// Command line of the simulated dumper's drive.
#include "sim/faults.h"

#include <string>

namespace keshsim
{

struct Options {
    std::string mountPoint;
    std::string cartPath;
    std::string emulatorImage; // the cartridge is held by an emulator
    bool rewritable = false;
    bool blankFlash = false;
    int blankMapper = 0;
    int blankPrgKb = 0;
    int blankChrKb = 0;
    bool sampleCart = false;
    std::string savPath;
    bool bootloader = false;
    int firmwareVersion = -1; // -1: the device's default
    std::string label = "KESHSIM";
    int eraseMilliseconds = -1; // -1: the boards' default
    std::string flashChip;      // empty: the board's own PRG flash part
    int flashId = -1;           // manufacturer << 8 | device, -1: the part's own
    sim::Faults faults;
    bool counters = false;
    bool verbose = false;
    bool foreground = false;
    bool help = false;
};

extern const char kUsage[];

// Fills options from argv; on a bad command line returns false and says why.
bool parseOptions(int argc, char **argv, Options &options, std::string &error);

} // namespace keshsim
