#pragma once
// Runs a board's mapper script for one operation: a fresh engine with the
// natives of that operation, the script's top level, then its entry
// functions in a fixed order, stopping at the first that fails. Everything
// the engine prints goes to the log.
#include "scripting/flashcheck.h"
#include "scripting/operationkind.h"
#include "scripting/shippedscripts.h"

#include <squirrel.h>

#include <vector>

class ScriptPass;

// The pass itself, in this process: what the script child runs, and what the
// worker runs for shipped scripts, compiling the texts it checked.
bool runScriptHere(ScriptPass &worker, OperationKind kind, const ShippedScripts::Texts *shipped = nullptr);

// An engine that carries the worker, prints to its log, reports errors and
// has no library that reaches files; the root table is left on the stack.
HSQUIRRELVM openScriptEngine(ScriptPass &worker);
void registerNative(HSQUIRRELVM engine, const SQChar *name, SQFUNCTION native);
bool runEntryFunctions(HSQUIRRELVM engine, ScriptPass &worker, OperationKind kind,
                       const ShippedScripts::Texts *shipped = nullptr);
// The prelude a script gets: the one beside it, else the program's own.
QString preludePath(const QString &scriptPath);
// 0 on success, negative when the call failed, -1 when the script lacks the
// function. With result, the integers of the array the function returned.
SQInteger callEntryFunction(HSQUIRRELVM engine, const SQChar *name, ScriptPass &worker, SQInteger a,
                            SQInteger b, std::vector<SQInteger> *result = nullptr);
void printToLog(HSQUIRRELVM engine, const SQChar *format, ...);
