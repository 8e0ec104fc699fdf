#pragma once
// keshdump drives: every dumper attached, so that one can be chosen with --drive.
#include <QCoreApplication>

class TerminalOutput;

class DriveList
{
    Q_DECLARE_TR_FUNCTIONS(DriveList)

  public:
    // One line per dumper: its drive, label and identity. The exit status:
    // success when at least one is attached.
    static int print(TerminalOutput &output);
};
