#include "cli/keshdump.h"

#include "cartdb/cartridgecatalogue.h"
#include "cli/cartridgecommand.h"
#include "cli/commandline.h"
#include "cli/drivelist.h"
#include "cli/exitstatus.h"
#include "cli/firmwarecommand.h"
#include "cli/learnedcommand.h"
#include "cli/listreport.h"
#include "cli/terminaloutput.h"
#include "scripting/scripttrace.h"

int runKeshdump(const QStringList &arguments, FILE *out, FILE *err, const QList<QByteArray> &systemArguments)
{
    TerminalOutput output(out, err);
    const CliRequest request = CommandLine::parse(arguments, systemArguments);
    if (!request.usageError.isEmpty()) {
        output.complain(QStringLiteral("keshdump: ") + request.usageError + QLatin1Char('\n') +
                        CommandLine::helpHint(request.command) + QLatin1Char('\n'));
        return ExitUsage;
    }
    if (request.json)
        output.keepOutputForData();
    if (request.help) {
        output.print(CommandLine::help(request.command));
        return ExitSuccess;
    }
    setScriptTrace(request.verbose || qEnvironmentVariableIntValue("KESH_SCRIPT_TRACE") == 1);
    if (request.command == CliCommand::Drives)
        return DriveList::print(output);
    if (request.command == CliCommand::Lists)
        return ListReport::print(output, CartridgeCatalogue::user());
    if (request.command == CliCommand::Learned)
        return LearnedCommand::run(request, output, CartridgeCatalogue::user());
    if (request.command == CliCommand::UpdateFirmware)
        return runFirmwareUpdate(output, request.drive);
    return CartridgeCommand(request, output).run();
}
