#include "cli/cartridgecommand.h"

#include "identify/identification.h"
#include "cli/dumpverifier.h"
#include "cli/exitstatus.h"
#include "cli/identifiedsettings.h"
#include "cli/interruption.h"
#include "cli/terminaloutput.h"
#include "cli/workerrun.h"
#include "device/discovery.h"
#include "operations/famicomthread.h"
#include "operations/runpreparation.h"


CartridgeCommand::CartridgeCommand(const CliRequest &request, TerminalOutput &output,
                                   const CartridgeCatalogue &catalogue)
    : request(request), output(output), catalogue(catalogue)
{
}

int CartridgeCommand::run()
{
    pin_drive(request.drive.toLocal8Bit().constData());
    const int status = dispatch();
    pin_drive(nullptr);
    return status;
}

int CartridgeCommand::dispatch()
{
    switch (request.command) {
    case CliCommand::Info:
        return info();
    case CliCommand::Flash:
        return flash();
    case CliCommand::Dump:
        return transfer(DumpRom);
    case CliCommand::ReadSave:
        return transfer(ReadSave);
    case CliCommand::WriteSave:
        return transfer(WriteSave);
    default:
        return ExitUsage;
    }
}

LogSink CartridgeCommand::sink()
{
    return [this](const QString &line) { output.entry(line); };
}

// Ctrl-C stops identification between reads.
void CartridgeCommand::identify(SettingsTarget &target)
{
    IdentificationControl control;
    control.cancelled = [] { return Interruption::requested(); };
    identifyCartridge(sink(), target, catalogue, control);
}

void CartridgeCommand::closeBlock(const QString &line)
{
    if (!line.isEmpty())
        output.entry(line);
    output.entry(logSeparator);
}

int CartridgeCommand::info()
{
    CartridgeSettings settings;
    settings.oldAdapter = request.oldAdapter;
    IdentifiedSettings target(settings);
    identify(target);
    return target.identified() ? ExitSuccess : ExitFailure;
}

int CartridgeCommand::flash()
{
    CartridgeSettings settings;
    settings.oldAdapter = request.oldAdapter;
    InesLayout image;
    if (!flashImageAccepted(request.file, image, sink()))
        return ExitFailure;
    settings.mmcType = image.mapper;
    return start(FlashRom, settings);
}

int CartridgeCommand::transfer(OperationKind kind)
{
    CartridgeSettings settings;
    if (!settle(settings))
        return ExitFailure;
    if (kind != DumpRom && !saveSizeIsSet(settings.ramSize, sink()))
        return ExitFailure;
    return start(kind, settings);
}

bool CartridgeCommand::settle(CartridgeSettings &settings)
{
    settings.oldAdapter = request.oldAdapter;
    if (request.autoSettings) {
        IdentifiedSettings target(settings);
        identify(target);
        if (!target.identified()) {
            closeBlock(tr("The cartridge was not identified, so --auto has no settings to take; "
                          "give them as options."));
            return false;
        }
        if (refuseSize("--prg", target.refusedPrgSize(), request.prgSize.has_value()) ||
            refuseSize("--chr", target.refusedChrSize(), request.chrSize.has_value()))
            return false;
    }
    const CartridgeSettings identified = settings;
    settings.mmcType = request.mmcType.value_or(settings.mmcType);
    settings.mirType = request.mirType.value_or(settings.mirType);
    settings.prgSize = request.prgSize.value_or(settings.prgSize);
    settings.chrSize = request.chrSize.value_or(settings.chrSize);
    // Options that describe another board than the one identified leave nothing to expect of it.
    if (settings.mmcType != identified.mmcType || settings.prgSize != identified.prgSize ||
        settings.chrSize != identified.chrSize)
        settings.expected = {};
    settings.ramSize = request.ramSize.value_or(settings.ramSize);
    return true;
}

// A size that the settings cannot hold would leave the previous choice in
// place and give a wrong image that looks like a good one.
bool CartridgeCommand::refuseSize(const char *option, int bytes, bool overridden)
{
    if (bytes == 0 || overridden)
        return false;
    closeBlock(tr("The database gives a size of %1KB, which the settings do not offer; give %2.")
                   .arg(bytes / 1024)
                   .arg(QLatin1String(option)));
    return true;
}

int CartridgeCommand::start(OperationKind kind, const CartridgeSettings &settings)
{
    FamicomThread worker;
    if (!prepareOperation(worker, settings, request.file, sink()))
        return ExitFailure;
    worker.operation = kind;
    worker.catalogue = &catalogue;
    output.entry(runStartEntry(kind, request.file.shown()));
    const int result = runWorker(worker, output, [&worker] { worker.canceled(); });
    closeBlock(runVerdict(result));
    if (result != 1)
        return ExitFailure;
    if (kind == DumpRom && request.verify)
        verifyDump();
    return ExitSuccess;
}

void CartridgeCommand::verifyDump()
{
    closeBlock(DumpVerifier::verify(request.file, catalogue.database()).line);
}
