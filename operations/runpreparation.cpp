#include "operations/runpreparation.h"

#include "device/bus.h"
#include "device/deviceclaim.h"
#include "device/discovery.h"
#include "operations/crc32.h"
#include "operations/famicomthread.h"
#include "operations/inesheader.h"
#include "operations/userfile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <vector>

namespace
{

bool regularFile(const FileName &fileName, const LogSink &log)
{
    if (regularOrAbsent(fileName))
        return true;
    log(QCoreApplication::translate("MainTab", "%1 is not a regular file.").arg(fileName.shown()));
    log(logSeparator);
    return false;
}

// Nothing is at path (or only a link to nothing).
bool absent(const FileName &path)
{
    struct stat info;
    return ::stat(path.system(), &info) != 0 && errno == ENOENT;
}

} // namespace

bool readPowerOnBank8k(std::vector<uint8_t> &bank)
{
    constexpr uint32_t kAddress = 0xE000;
    constexpr int kBytes = 8192;
    bank.assign(kBytes, 0);
    if (BusOps.read_cpu && BusOps.read_cpu(kAddress, bank.data(), kBytes) == kBytes)
        return true;
    bank.clear();
    return false;
}

bool readFingerprint(uint32_t &fingerprint)
{
    std::vector<uint8_t> area;
    if (!readPowerOnBank8k(area))
        return false;
    fingerprint = crc32(area.data(), area.size());
    return true;
}

QString missingDeviceLine()
{
    return device_in_use_elsewhere()
               ? QCoreApplication::translate("MainTab", "The dumper is in use by another program.")
               : QCoreApplication::translate("MainTab", "Can not open Kesh Dumper.");
}

QString bootloaderLine()
{
    return QCoreApplication::translate("FamicomThread",
                                       "The dumper is running its bootloader, which cannot reach a "
                                       "cartridge: update its firmware first.");
}

// The bootloader has no cartridge bus: nothing is read or written through it.
bool refuseBootloader(const LogSink &log)
{
    if (!device_in_bootloader())
        return false;
    log(bootloaderLine());
    log(logSeparator);
    return true;
}

QString mapperScriptPath(int mapper)
{
    // A path, not a text: its fixed parts are never translated.
    return QCoreApplication::applicationDirPath() + QLatin1String("/mapper/") + QString::number(mapper) +
           QLatin1String(".nut");
}

bool saveSizeIsSet(int ramSize, const LogSink &log)
{
    if (ramSize != 0)
        return true;
    log(QCoreApplication::translate("MainTab", "Please set ram size."));
    log(logSeparator);
    return false;
}

bool flashImageAccepted(const FileName &fileName, InesLayout &layout, const LogSink &log)
{
    if (!regularFile(fileName, log))
        return false;
    if (absent(fileName)) {
        log(QCoreApplication::translate("MainTab", "The image file %1 is missing.").arg(fileName.shown()));
        log(logSeparator);
        return false;
    }
    const InesHeaderCheck header = checkInesHeader(fileName);
    if (header.verdict == InesHeaderVerdict::TooShort) {
        log(QCoreApplication::translate("MainTab", "ROM file length error."));
        return false;
    }
    if (header.verdict == InesHeaderVerdict::BadSignature) {
        log(QCoreApplication::translate("MainTab", "ROM File format not suppor."));
        return false;
    }
    layout = header.layout;
    return true;
}

bool prepareOperation(FamicomThread &worker, const CartridgeSettings &settings, const FileName &fileName,
                      const LogSink &log)
{
    const QString scriptPath = mapperScriptPath(settings.mmcType);
    if (!QFileInfo::exists(scriptPath)) {
        log(QCoreApplication::translate("MainTab", "Not exists script file :"));
        log(scriptPath);
        log(logSeparator);
        return false;
    }
    if (fileName.isEmpty() || !regularFile(fileName, log))
        return false;

    worker.filePath = fileName;
    worker.scriptPath = scriptPath;
    worker.mmcType = settings.mmcType;
    worker.prgSize = settings.prgSize;
    worker.chrSize = settings.chrSize;
    worker.ramSize = settings.ramSize;
    worker.mirType = settings.mirType;
    worker.oldAdapter = settings.oldAdapter ? 1 : 0;
    worker.expected = settings.expected;
    worker.settingsConfirmed = settings.confirmed;

    const DeviceClaim claim;
    const bool needsInit = !bus_ops_filled();
    if (needsInit && !find_device(0)) {
        log(missingDeviceLine());
        return false;
    }
    if (refuseBootloader(log))
        return false;
    if (needsInit && !bus_init(worker.oldAdapter)) {
        log(QCoreApplication::translate("MainTab", "Initialize device error."));
        return false;
    }
    if (device_in_use_elsewhere()) {
        log(QCoreApplication::translate("MainTab", "The dumper is in use by another program."));
        return false;
    }
    worker.deviceReady = needsInit;
    // A dump reads the fingerprint for itself; other runs give scripts 0.
    worker.keyCrc = 0;
    if (!settings.confirmed)
        log(QCoreApplication::translate("MainTab", "The settings are not confirmed for this cartridge: they "
                                                   "are left from another cartridge or a guess."));
    return true;
}

QString runStartEntry(OperationKind kind, const QString &fileName)
{
    QString message;
    switch (kind) {
    case DumpRom:
        message = QCoreApplication::translate("MainTab", "Reading data from ROM to file:");
        break;
    case FlashRom:
        message = QCoreApplication::translate("MainTab", "Writing rom to cartridge from file:");
        break;
    case ReadSave:
        message = QCoreApplication::translate("MainTab", "Reading save to file:");
        break;
    case WriteSave:
        message = QCoreApplication::translate("MainTab", "Writing save to cartridge from file:");
        break;
    }
    return message + QLatin1Char('\n') + fileName;
}

QString runVerdict(int err)
{
    if (err == 1)
        return QCoreApplication::translate("MainTab", ">Success!");
    if (err == 0)
        return QCoreApplication::translate("MainTab", ">Operation failure.");
    return QString();
}
