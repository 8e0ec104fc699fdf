#include "cartdb/identification.h"

#include "cartdb/boardtrial.h"
#include "device/bus.h"
#include "device/deviceclaim.h"
#include "device/discovery.h"
#include "operations/crc32.h"
#include "operations/runpreparation.h"

#include <QCoreApplication>

#include <cstring>
#include <vector>

namespace
{

constexpr int kFingerprintBytes = 8192;
constexpr uint32_t kFingerprintAddress = 0xE000;
const QString separator = QStringLiteral("<hr><br>");

QString eightBitText(const char *text, size_t capacity)
{
    return QString::fromLocal8Bit(text, int(strnlen(text, capacity)));
}

void writeDeviceBlock(const LogSink &log)
{
    log(QCoreApplication::translate("MainTab", "--Device information--"));
    log(QCoreApplication::translate("MainTab", "Driver label: ") +
        eightBitText(volume_label, sizeof volume_label));
    log(QCoreApplication::translate("MainTab", "Device firmware: ") +
        eightBitText(reinterpret_cast<const char *>(device_identity), 16));
    log(QStringLiteral("\r\n"));
}

// One read of the fingerprint area; false unless all of it arrived.
bool readFingerprint(std::vector<uint8_t> &buffer, uint32_t &fingerprint)
{
    if (!BusOps.read_cpu ||
        BusOps.read_cpu(kFingerprintAddress, buffer.data(), kFingerprintBytes) != kFingerprintBytes)
        return false;
    fingerprint = crc32(buffer.data(), buffer.size());
    return true;
}

void reportUnknown(const LogSink &log, uint32_t fingerprint)
{
    if (fingerprint == blankKeyCrc) {
        log(QCoreApplication::translate("MainTab", "Find black Cartridge."));
        log(QCoreApplication::translate("MainTab", "Also maybe it's broken or not insert a cartrigde."));
    } else {
        log(QCoreApplication::translate("MainTab", "Cartridge information is not in built-in database."));
        log(QCoreApplication::translate("MainTab", "Try manual-setting and dump."));
        log(QCoreApplication::translate("MainTab", "Debug information: ") + QString::number(fingerprint, 16));
    }
}

QString kilobytes(uint32_t bytes)
{
    return QString::number(bytes / 1024) + QStringLiteral("KB");
}

void reportKnown(const LogSink &log, const CartridgeInfo &info)
{
    log(QStringLiteral("\r\n") + QCoreApplication::translate("MainTab", "--Cartridge information--"));
    log(QCoreApplication::translate("MainTab", "Title: ") + info.title);
    if (!info.nativeTitle.isEmpty())
        log(QCoreApplication::translate("MainTab", "Description: ") + info.nativeTitle);
    if (!info.publisher.isEmpty())
        log(QCoreApplication::translate("MainTab", "Publisher: ") + info.publisher);
    if (!info.releaseDate.isEmpty())
        log(QCoreApplication::translate("MainTab", "Year: ") + info.releaseDate);
    log(QCoreApplication::translate("MainTab", "PRG Size: ") + kilobytes(info.prgSize));
    log(QCoreApplication::translate("MainTab", "CHR Size: ") + kilobytes(info.chrSize));
}

void fillSettings(SettingsTarget &settings, const CartridgeInfo &info)
{
    settings.selectMmcType(int(info.mapper));
    settings.selectPrgSize(int(info.prgSize));
    settings.selectChrSize(int(info.chrSize));
    settings.selectMirType(int(info.mirType));
    settings.setPrgCRC(int(info.prgCrc));
    // The panel's smallest save size suits any kind of save memory; a board
    // that holds less says so when the save is read. The release's own word
    // on save memory wins over the battery flag of the ROM record.
    const bool hasSave = info.saveRam.isEmpty() ? info.battery : !info.saveRam.startsWith(QLatin1Char('-'));
    settings.selectRamSize(hasSave ? 8192 : 0);
    settings.setExpectedDump({true, info.title, info.prgCrc, info.chrCrc});
}

// The record the cartridge is: the one with its fingerprint, or, where
// several share it, the one whose PRG the cartridge holds.
bool chooseRecord(const LogSink &log, const CartridgeDatabase &database, uint32_t fingerprint,
                  bool oldAdapter, CartridgeInfo &info)
{
    const std::vector<const RomRecord *> candidates = database.candidates(fingerprint);
    if (candidates.size() <= 1)
        return database.lookup(fingerprint, info) != 0;
    const RomRecord *confirmed = BoardTrial(fingerprint, oldAdapter, log).confirm(candidates);
    if (!confirmed) {
        log(QCoreApplication::translate(
            "MainTab", "The cartridge holds none of them; the settings are left as they were."));
        return false;
    }
    log(QCoreApplication::translate("MainTab", "Confirmed by reading the cartridge: %1.")
            .arg(confirmed->title));
    info = database.infoFor(*confirmed);
    return true;
}

} // namespace

void identifyCartridge(const LogSink &log, SettingsTarget &settings, const CartridgeDatabase &database)
{
    const DeviceClaim claim;
    std::vector<uint8_t> buffer(kFingerprintBytes, 0);
    // Whatever an earlier identification expected is no longer known to hold.
    settings.setExpectedDump({});
    if (!find_device(current_drive_letter)) {
        log(missingDeviceLine());
        return;
    }
    writeDeviceBlock(log);
    if (refuseBootloader(log))
        return;
    if (bus_init(settings.getCheckType() ? 1 : 0) == 0) {
        log(QCoreApplication::translate("MainTab", "Initialize device error."));
        return;
    }
    uint32_t first = 0;
    uint32_t second = 0;
    if (!readFingerprint(buffer, first) || !readFingerprint(buffer, second)) {
        log(QCoreApplication::translate("MainTab", "Read cartridge error."));
        return;
    }
    if (first != second) {
        log(QCoreApplication::translate("MainTab", "The cassette is unstable, try to re-plug."));
        return;
    }
    CartridgeInfo info;
    if (!chooseRecord(log, database, first, settings.getCheckType(), info)) {
        if (database.candidates(first).size() <= 1)
            reportUnknown(log, first);
    } else {
        reportKnown(log, info);
        fillSettings(settings, info);
    }
    log(separator);
}
