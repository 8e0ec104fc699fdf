#pragma once
// The native functions through which mapper scripts reach the cartridge. Each
// one checks its arguments, runs one bus operation and moves bytes between
// the worker's buffer (at its PRG or CHR cursor) and the cartridge.
#include "scripting/operationkind.h"

#include <squirrel.h>

#include <vector>

struct NativeBinding {
    const char *name;
    SQFUNCTION native;
};

// The globals an operation's script sees, in the order they are bound; empty
// for an unknown operation.
const std::vector<NativeBinding> &nativesFor(OperationKind operation);
