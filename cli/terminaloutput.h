#pragma once
// Where keshdump writes: the entries of the window's console as plain lines on
// standard output, a progress bar on standard error while that is a terminal,
// and notes about the command line on standard error.
#include <QString>

#include <cstdio>

class TerminalOutput
{
  public:
    TerminalOutput(FILE *out, FILE *err);
    ~TerminalOutput();
    TerminalOutput(const TerminalOutput &) = delete;
    TerminalOutput &operator=(const TerminalOutput &) = delete;

    // One console entry: the separator becomes a rule of dashes, every kind of
    // line break ends a line, and an entry of line breaks alone is an empty line.
    void entry(const QString &text);
    // Draws the bar for ile of max; nothing when standard error is no terminal.
    void progress(int ile, int max);
    // Takes the bar off the terminal.
    void clearProgress();
    // Text as it stands: help on standard output, complaints on standard error.
    void print(const QString &text);
    void complain(const QString &text);
    // From now on the entries go to standard error, so that standard output
    // carries only what data writes: a result for scripts.
    void keepOutputForData();
    void data(const QString &text);

  private:
    void write(FILE *stream, const QString &text);
    void drawBar(const QString &bar);

    FILE *out;
    FILE *err;
    FILE *dataOut;
    const bool barShown;
    QString bar; // what the terminal shows now; empty when nothing
};
