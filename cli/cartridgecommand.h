#pragma once
// The cartridge commands: identification, and the four operations of the
// worker, prepared, refused and reported as the operations tab does.
#include "cartdb/cartridgecatalogue.h"
#include "cartdb/cartridgedatabase.h"
#include "cli/commandline.h"
#include "identify/settingstarget.h"
#include "operations/cartridgesettings.h"
#include "operations/logsink.h"
#include "scripting/operationkind.h"

#include <QCoreApplication>

class TerminalOutput;

class CartridgeCommand
{
    Q_DECLARE_TR_FUNCTIONS(CartridgeCommand)

  public:
    // Without a database, the built-in one, parsed when a command first needs it.
    CartridgeCommand(const CliRequest &request, TerminalOutput &output,
                     const CartridgeCatalogue &catalogue = CartridgeCatalogue::user());

    // The exit status. The drive of --drive is the only one examined.
    int run();

  private:
    int dispatch();
    int info();
    int flash();
    int transfer(OperationKind kind);
    // The settings panel's defaults, then the identification's values with
    // --auto, then the options given; false when --auto found nothing to take.
    bool settle(CartridgeSettings &settings);
    bool refuseSize(const char *option, int bytes, bool overridden);
    int start(OperationKind kind, const CartridgeSettings &settings);
    bool keepCartridgeSave(const CartridgeSettings &settings);
    void verifyDump();
    void closeBlock(const QString &line);
    void identify(SettingsTarget &target);
    LogSink sink();

    const CliRequest &request;
    TerminalOutput &output;
    const CartridgeCatalogue &catalogue;
};
