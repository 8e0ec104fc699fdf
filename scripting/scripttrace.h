#pragma once
// Call stacks of script errors on standard error: off unless switched on, or
// unless the environment variable KESH_SCRIPT_TRACE is set to 1.
void setScriptTrace(bool on);
bool scriptTrace();
