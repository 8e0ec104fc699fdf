#pragma once
// How script errors reach the user: one log line with the message, the
// script's file name and line. The engine's call stack and locals go to
// standard error, and only when asked for.
#include <squirrel.h>

// Installs the compile and runtime error handlers on an engine whose print
// functions lead to the log.
void installScriptErrorHandlers(HSQUIRRELVM engine);
