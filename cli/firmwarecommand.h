#pragma once
// The firmware update, started and reported as the firmware page does.
class TerminalOutput;

// The exit status.
int runFirmwareUpdate(TerminalOutput &output);
