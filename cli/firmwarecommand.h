#pragma once
// The firmware update, started and reported as the firmware page does.
#include <QString>

class TerminalOutput;

// The exit status. drive: as --drive gives it; empty for the first dumper found.
int runFirmwareUpdate(TerminalOutput &output, const QString &drive);
