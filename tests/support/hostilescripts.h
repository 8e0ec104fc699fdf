#pragma once
// Mapper scripts that once crashed or hung the program, each with the last
// line its run must end with, for the worker's and keshdump's tests.
#include <QString>
#include <QStringList>

#include <vector>

namespace testsupport
{

enum class HostileEnding {
    Crashed,     // the engine's process dies
    Quiet,       // it never reaches the cartridge again
    OutOfMemory, // the engine's allocator bound
    NoLibrary,   // it calls for the engine's file library, which scripts do not get
};

struct HostileScript {
    const char *name;
    QString source;
    HostileEnding ending;
};

// fifo: the path of a FIFO that one of the scripts loads.
std::vector<HostileScript> hostileScripts(const QString &fifo);

// The pattern of the line a run of script (a file named file) ends with.
QString hostileEndingPattern(HostileEnding ending, const QString &file);

} // namespace testsupport
