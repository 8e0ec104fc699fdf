#include "cli/cartridgecommand.h"

#include "cli/dumpresult.h"
#include "cli/dumpverifier.h"
#include "cli/exitstatus.h"
#include "cli/identifiedsettings.h"
#include "cli/interruption.h"
#include "cli/terminaloutput.h"
#include "cli/workerrun.h"
#include "device/discovery.h"
#include "identify/identification.h"
#include "operations/famicomthread.h"
#include "operations/runpreparation.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{

bool nameTaken(const FileName &name)
{
#ifdef _WIN32
    const QFileInfo file(name.shown());
    return file.exists() || file.isSymLink();
#else
    struct stat status;
    return ::lstat(name.system(), &status) == 0;
#endif
}

void removeName(const FileName &name)
{
#ifdef _WIN32
    QFile::remove(name.shown());
#else
    ::unlink(name.system());
#endif
}

// NAME.before.sav beside the save file, or NAME.before-2.sav and on when
// taken; made of the save file's own bytes, so that any name is kept.
FileName backupName(const FileName &saveFile)
{
    const QByteArray &path = saveFile.bytes();
    const int folder = path.lastIndexOf('/') + 1;
    const int dot = path.lastIndexOf('.');
    const QByteArray base = (dot > folder ? path.left(dot) : path) + ".before";
    FileName name = FileName::fromBytes(base + ".sav");
    for (int n = 2; nameTaken(name); ++n)
        name = FileName::fromBytes(base + "-" + QByteArray::number(n) + ".sav");
    return name;
}

bool oneRepeatedByte(const QByteArray &bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [&bytes](char byte) { return byte == bytes.front(); });
}

} // namespace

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
    if (kind == WriteSave && !request.noBackup && !keepCartridgeSave(settings))
        return ExitFailure;
    return start(kind, settings);
}

// What the save memory holds is read, verified, into a file of its own
// before a write overwrites it; a memory of one repeated byte holds nothing
// to keep.
bool CartridgeCommand::keepCartridgeSave(const CartridgeSettings &settings)
{
    const FileName backup = backupName(request.file);
    FamicomThread worker;
    if (!prepareOperation(worker, settings, backup, sink()))
        return false;
    worker.operation = ReadSave;
    worker.catalogue = &catalogue;
    output.entry(
        tr("Keeping the save the cartridge holds in %1 before it is overwritten:").arg(backup.shown()));
    const int result = runWorker(worker, output, [&worker] { worker.canceled(); });
    if (result != 1) {
        closeBlock(tr("The save the cartridge holds could not be kept in %1, so nothing was written. Give "
                      "--no-backup to write without a copy.")
                       .arg(backup.shown()));
        return false;
    }
    QByteArray bytes;
    if (readRegularFile(backup, bytes) && !bytes.isEmpty() && oneRepeatedByte(bytes)) {
        removeName(backup);
        closeBlock(tr("The save memory holds no data (every byte reads 0x%1), so no copy was kept.")
                       .arg(uint8_t(bytes.front()), 2, 16, QLatin1Char('0')));
        return true;
    }
    closeBlock(tr("The save the cartridge held is kept in %1.").arg(backup.shown()));
    return true;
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
    settings.mmcType = request.mmcType.value_or(settings.mmcType);
    settings.mirType = request.mirType.value_or(settings.mirType);
    settings.prgSize = request.prgSize.value_or(settings.prgSize);
    settings.chrSize = request.chrSize.value_or(settings.chrSize);
    settings.ramSize = request.ramSize.value_or(settings.ramSize);
    // Options are the user's word for this cartridge, and so is a record Info
    // found; a guess is not, unless the options replace all it gave. What Info
    // identified stays expected: a dump that contradicts it fails.
    const bool boardGiven = request.mmcType && request.prgSize && request.chrSize;
    settings.confirmed = !settings.expected.guessed || boardGiven;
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
    worker.keepUnverified = request.keepUnverified;
    DumpResult dump;
    dump.listen(worker);
    output.entry(runStartEntry(kind, request.file.shown()));
    const int result = runWorker(worker, output, [&worker] { worker.canceled(); });
    // Also for a dump that failed verification: the tiles show where.
    const bool sheetWritten =
        kind != DumpRom || request.chrPng.isEmpty() || dump.writeTileSheet(request.chrPng, sink());
    closeBlock(runVerdict(result));
    if (kind == DumpRom && request.json)
        output.data(dump.json(result == 1, request.file, settings, catalogue));
    if (result != 1)
        return ExitFailure;
    if (kind == DumpRom && request.verify)
        verifyDump();
    return sheetWritten ? ExitSuccess : ExitFailure;
}

void CartridgeCommand::verifyDump()
{
    closeBlock(DumpVerifier::verify(request.file, catalogue.database()).line);
}
