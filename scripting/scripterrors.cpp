#include "scripting/scripterrors.h"

#include "scripting/scripttrace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

#include <sqstdaux.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{

// The names of the engine's file, stream and system libraries, which mapper
// scripts do not get.
bool libraryName(const QString &name)
{
    static const QStringList names{"file",   "dofile", "loadfile", "writeclosuretofile",
                                   "stdin",  "stdout", "stderr",   "system",
                                   "remove", "rename", "getenv"};
    return names.contains(name);
}

QString errorLine(const SQChar *message, const SQChar *source, SQInteger line)
{
    const QString file = source ? QFileInfo(QString::fromLocal8Bit(source)).fileName() : QString();
    const QString text = QString::fromUtf8(message ? message : "unknown");
    static const QRegularExpression missing(QStringLiteral("^the index '([A-Za-z_0-9]+)' does not exist$"));
    const QRegularExpressionMatch found = missing.match(text);
    if (found.hasMatch() && libraryName(found.captured(1)))
        return QCoreApplication::translate("QObject",
                                           "Script error in %1, line %2: %3 is not available to mapper "
                                           "scripts; they reach the cartridge only through the program's "
                                           "functions.")
            .arg(file)
            .arg(line)
            .arg(found.captured(1));
    return QCoreApplication::translate("QObject", "Script error in %1, line %2: %3")
        .arg(file)
        .arg(line)
        .arg(text);
}

// need() is the prelude's way for a script to refuse: its error belongs to
// the line that called it.
bool insideNeed(const SQStackInfos &frame)
{
    return frame.funcname && std::strcmp(frame.funcname, "need") == 0 && frame.source &&
           QFileInfo(QString::fromLocal8Bit(frame.source)).fileName() == QLatin1String("prelude.nut");
}

void logLine(HSQUIRRELVM engine, const QString &text)
{
    if (SQPRINTFUNCTION print = sq_geterrorfunc(engine))
        print(engine, "%s", text.toUtf8().constData());
}

void printToStandardError(HSQUIRRELVM, const SQChar *format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

// The innermost frame that belongs to a script file: errors raised by a
// native are reported at the script line that called it.
bool scriptFrame(HSQUIRRELVM engine, SQStackInfos &frame)
{
    for (SQInteger level = 1; SQ_SUCCEEDED(sq_stackinfos(engine, level, &frame)); ++level)
        if (frame.line >= 0 && frame.source && std::strcmp(frame.source, "NATIVE") != 0 && !insideNeed(frame))
            return true;
    return false;
}

void traceToStandardError(HSQUIRRELVM engine)
{
    const SQPRINTFUNCTION print = sq_getprintfunc(engine);
    const SQPRINTFUNCTION error = sq_geterrorfunc(engine);
    sq_setprintfunc(engine, printToStandardError, printToStandardError);
    sqstd_printcallstack(engine);
    sq_setprintfunc(engine, print, error);
}

SQInteger runtimeError(HSQUIRRELVM engine)
{
    const SQChar *message = nullptr;
    if (sq_gettop(engine) < 2 || SQ_FAILED(sq_getstring(engine, 2, &message)))
        message = nullptr;
    SQStackInfos frame{};
    if (scriptFrame(engine, frame))
        logLine(engine, errorLine(message, frame.source, frame.line));
    else
        logLine(engine, QCoreApplication::translate("QObject", "Script error: %1")
                            .arg(QString::fromUtf8(message ? message : "unknown")));
    if (scriptTrace())
        traceToStandardError(engine);
    return 0;
}

void compileError(HSQUIRRELVM engine, const SQChar *message, const SQChar *source, SQInteger line, SQInteger)
{
    logLine(engine, errorLine(message, source, line));
}

} // namespace

void installScriptErrorHandlers(HSQUIRRELVM engine)
{
    sq_newclosure(engine, runtimeError, 0);
    sq_seterrorhandler(engine);
    sq_setcompilererrorhandler(engine, compileError);
}
