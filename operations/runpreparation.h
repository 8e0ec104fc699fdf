#pragma once
// What the operations tab checks and hands to the worker before a run, free of
// widgets so that every front end refuses and prepares a run alike. The texts
// are the operations tab's own.
#include "operations/cartridgesettings.h"
#include "operations/inesheader.h"
#include "operations/logsink.h"
#include "operations/userfile.h"
#include "scripting/operationkind.h"

#include <vector>

class FamicomThread;

// The program's directory + "/mapper/" + the number in decimal + ".nut".
QString mapperScriptPath(int mapper);

// Why a device search found nothing to use: another program holds the dumper, or there is none.
QString missingDeviceLine();
// The refusal of a dumper that runs its bootloader.
QString bootloaderLine();
// Logs that refusal and the separator when the dumper found runs its bootloader.
bool refuseBootloader(const LogSink &log);

// One read of the cartridge fingerprint, CPU $E000-$FFFF, and its CRC-32;
// false unless all of it arrived.
bool readFingerprint(uint32_t &fingerprint);
// The same read, giving its 8192 bytes.
bool readPowerOnBank8k(std::vector<uint8_t> &bank);

// The save operations need a save size: without one, logs the refusal and returns false.
bool saveSizeIsSet(int ramSize, const LogSink &log);

// Checks the iNES header of an image to flash and gives what it says; on a
// refusal logs why and returns false.
bool flashImageAccepted(const FileName &fileName, InesLayout &layout, const LogSink &log);

// Checks the script and the file, hands them and the settings to the worker,
// refuses a device in its bootloader, sets the device up while no bus_init
// has run (the run then uses it as it is). An empty
// fileName (a closed file dialog) returns false silently, after the script check.
bool prepareOperation(FamicomThread &worker, const CartridgeSettings &settings, const FileName &fileName,
                      const LogSink &log);

// The entry that names the file as a run starts.
QString runStartEntry(OperationKind kind, const QString &fileName);

// The verdict for a run's result: 1 success, 0 failure, empty for any other value.
QString runVerdict(int err);
