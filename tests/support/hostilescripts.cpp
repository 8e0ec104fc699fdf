#include "tests/support/hostilescripts.h"

#include <QRegularExpression>

namespace testsupport
{

std::vector<HostileScript> hostileScripts(const QString &fifo)
{
    const QString nested = QString(20000, '(') + "1" + QString(20000, ')');
    return {
        // The engine pushes acall's arguments without growing its stack.
        {"acall with 100000 arguments",
         "function cpu_dump(d, a, b) {\n"
         "  local args = [this];\n"
         "  for (local i = 0; i < 100000; i += 1) args.append(i);\n"
         "  (function(...) { return vargv.len(); }).acall(args);\n"
         "}\n",
         HostileEnding::Crashed},
        // The call-depth bound counts the calls of one thread.
        {"threads calling threads",
         "function chain(n) {\n"
         "  local next = newthread(chain);\n"
         "  return next.call(n + 1);\n"
         "}\n"
         "function cpu_dump(d, a, b) { chain(0); }\n",
         HostileEnding::Crashed},
        // The compiler recurses once per parenthesis.
        {"20000 nested parentheses", "local x = " + nested + ";\n", HostileEnding::Crashed},
        {"debug hook removed, then a loop",
         "setdebughook(null);\n"
         "function cpu_dump(d, a, b) {\n"
         "  local n = 0;\n"
         "  while (true) {\n"
         "    n = n + 1;\n"
         "  }\n"
         "}\n",
         HostileEnding::Quiet},
        {"loop on one line", "function cpu_dump(d, a, b) { while (true) {} }\n", HostileEnding::Quiet},
        {"loadfile of a FIFO", "loadfile(\"" + fifo + "\");\n", HostileEnding::NoLibrary},
        {"file written",
         "function cpu_dump(d, a, b) {\n  file(\"" + fifo + ".written\", \"w\").writen(88, 'c');\n}\n",
         HostileEnding::NoLibrary},
        {"dofile of the mount table", "function cpu_dump(d, a, b) {\n  dofile(\"/proc/self/mounts\");\n}\n",
         HostileEnding::NoLibrary},
        {"file through the root table",
         "function cpu_dump(d, a, b) {\n  getroottable().file(\"/proc/self/mounts\", \"r\");\n}\n",
         HostileEnding::NoLibrary},
        {"plain infinite loop",
         "function cpu_dump(d, a, b) {\n"
         "  local n = 0;\n"
         "  while (true) {\n"
         "    n = n + 1;\n"
         "  }\n"
         "}\n",
         HostileEnding::Quiet},
        {"allocation bomb",
         "function cpu_dump(d, a, b) {\n"
         "  local kept = [];\n"
         "  while (true) kept.append(array(100000, 0));\n"
         "}\n",
         HostileEnding::OutOfMemory},
    };
}

QString hostileEndingPattern(HostileEnding ending, const QString &file)
{
    const QString stopped = "^The mapper script " + QRegularExpression::escape(file) + " stopped the run: ";
    switch (ending) {
    case HostileEnding::Crashed:
        return stopped +
               "the script engine (crashed \\(signal \\d+\\)|ended with status \\d+ in mid-run)\\.$";
    case HostileEnding::Quiet:
        return stopped + "it went [0-9.]+ seconds without reaching the cartridge\\.$";
    case HostileEnding::OutOfMemory:
        return "^The mapper script was stopped: it used more than 64 MiB of memory\\.$";
    case HostileEnding::NoLibrary:
        return "^Script error in " + QRegularExpression::escape(file) +
               ", line \\d+: (file|dofile|loadfile) is not available to mapper scripts; they reach the "
               "cartridge only through the program's functions\\.$";
    }
    return QString();
}

} // namespace testsupport
