#pragma once
// Runs a board's mapper script for one operation: a fresh engine with the
// natives of that operation, the script's top level, then its entry
// functions in a fixed order. Everything the engine prints goes to the log.
#include <squirrel.h>

#include <chrono>

class FamicomThread;

// The whole script run; true when every entry function it called succeeded.
bool runOperationScript(FamicomThread &worker);

// An engine that carries the worker, prints to its log, reports errors and
// knows the standard I/O library; the root table is left on the stack.
HSQUIRRELVM openScriptEngine(FamicomThread &worker);
void registerNative(HSQUIRRELVM engine, const SQChar *name, SQFUNCTION native);
bool runEntryFunctions(HSQUIRRELVM engine, FamicomThread &worker);
// 0 on success, negative when the call failed, -1 when the script lacks the function.
SQInteger callEntryFunction(HSQUIRRELVM engine, const SQChar *name, FamicomThread &worker, SQInteger a,
                            SQInteger b);
void printToLog(HSQUIRRELVM engine, const SQChar *format, ...);

// One pass of the wait for a flash erase: 1000 ms unless a test shortens it.
void setEraseWaitPass(std::chrono::milliseconds pass);
std::chrono::milliseconds eraseWaitPass();
