#pragma once
// keshdump's command line: the command, its file and the cartridge settings
// it names, or why it cannot be used; and the help texts.
#include "operations/userfile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

enum class CliCommand {
    None,
    Drives,
    Info,
    Dump,
    ReadSave,
    WriteSave,
    Flash,
    UpdateFirmware,
    Lists,
    Learned
};

struct CliRequest {
    CliCommand command = CliCommand::None;
    FileName file;
    // The settings the command line names; the others keep the settings panel's defaults.
    std::optional<int> mmcType;
    std::optional<int> mirType;
    std::optional<int> prgSize;
    std::optional<int> chrSize;
    std::optional<int> ramSize;
    bool oldAdapter = false;
    bool autoSettings = false; // take the settings from the identification first
    bool verify = false;
    bool keepUnverified = false; // write a dump that fails the checks, marked unverified
    QString forget;              // learned: the fingerprint to forget, in hexadecimal
    bool clearLearned = false;   // learned: forget every record
    FileName chrPng;             // where a dump's tile sheet goes; empty: nowhere
    bool json = false;           // a dump's result as JSON on standard output, the log on standard error
    bool verbose = false;        // a mapper script error's call stack on standard error
    bool noBackup = false;       // write-save: keep no copy of the save it overwrites
    QString drive;               // "E:" or a folder's canonical path; empty: the first dumper found
    bool help = false;           // show the help of command (the overview for None)
    QString usageError;          // set when the command line cannot be used
};

class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

  public:
    // arguments without the program's name; systemArguments, when given, the
    // same as the system's bytes, which the file is kept as.
    static CliRequest parse(const QStringList &arguments, const QList<QByteArray> &systemArguments = {});
    // The overview for None, else the command's usage and options.
    static QString help(CliCommand command);
    // The line that follows a usage error, pointing to the right help.
    static QString helpHint(CliCommand command);

  private:
    static CliRequest parseText(const QStringList &arguments);
};
