#include "operations/famicomthread.h"

#include "device/bus.h"
#include "device/channel.h"
#include "device/cipher.h"
#include "device/deviceclaim.h"
#include "device/discovery.h"
#include "device/syscmd.h"
#include "operations/crc32.h"
#include "operations/flashcheck.h"
#include "operations/inesheader.h"
#include "operations/runpreparation.h"
#include "operations/scriptsupervisor.h"
#include "operations/stuckdataline.h"
#include "operations/userfile.h"

#include <QSaveFile>

#include <algorithm>
#include <climits>
#include <new>
#include <utility>

namespace
{

constexpr int kSessionKeySize = 16;

QString hex(uint32_t value)
{
    return QString::number(value, 16);
}

QString checksumLine(const QString &prefix, const uint8_t *data, int length)
{
    return prefix + hex(crc32(data, static_cast<size_t>(length)));
}

// The first offset where two ranges differ, or -1.
int firstDifference(const uint8_t *a, const uint8_t *b, int length)
{
    const auto found = std::mismatch(a, a + length, b);
    return found.first == a + length ? -1 : int(found.first - a);
}

} // namespace

FamicomThread::FamicomThread(QObject *parent) : QThread(parent) {}

void FamicomThread::canceled()
{
    cancelFlag.store(1);
}

void FamicomThread::run()
{
    const DeviceClaim claim;
    // Every script pass of the run that needs a script child goes to one.
    const ScriptSupervisor scripts(scriptPath);
    cancelFlag.store(0);
    prgCursor = 0;
    chrCursor = 0;
    releaseBuffer();
    const bool succeeded = openDevice() && prepareBuffer() && perform();
    releaseBuffer();
    emit set_progress(1, 1);
    emit error(succeeded ? 1 : 0);
}

bool FamicomThread::readOnceForTrial(uint32_t &prgCrc, uint32_t &chrCrc)
{
    operation = DumpRom;
    const ScriptSupervisor scripts(scriptPath);
    const bool read = prepareDumpBuffer() && readOnce();
    if (read) {
        prgCrc = crc32(buffer.data() + prgOffset, size_t(prgSize));
        chrCrc = crc32(buffer.data() + prgOffset + prgSize, size_t(chrSize));
    }
    releaseBuffer();
    return read;
}

bool FamicomThread::readForTrial(std::vector<uint8_t> &prg, std::vector<uint8_t> &chr)
{
    operation = DumpRom;
    const bool read = prepareDumpBuffer() && readOnce();
    if (read) {
        const auto prgBegin = buffer.begin() + prgOffset;
        prg.assign(prgBegin, prgBegin + prgSize);
        chr.assign(prgBegin + prgSize, prgBegin + prgSize + chrSize);
    }
    releaseBuffer();
    return read;
}

bool FamicomThread::fail(const QString &reason)
{
    emit log(reason);
    return false;
}

bool FamicomThread::openDevice()
{
    if (std::exchange(deviceReady, false) && preparedDeviceClaimed())
        return true;
    if (!find_device(0))
        return fail(device_in_use_elsewhere() ? tr("The dumper is in use by another program.")
                                              : tr("Can not open Kesh Dumper."));
    if (device_in_bootloader())
        return fail(bootloaderLine());
    if (bus_init(oldAdapter) == 0)
        return fail(tr("Initialize device error."));
    return true;
}

// A dump with settings the user chose is learned under the cartridge's
// fingerprint once it is verified; no other run needs the fingerprint. A
// failed read leaves 0, and nothing is learned.
void FamicomThread::readLearningKey()
{
    keyCrc = 0;
    if (operation == DumpRom && !expected.known && catalogue)
        readFingerprint(keyCrc);
}

// The drive the preparation found, if this run may still use it.
bool FamicomThread::preparedDeviceClaimed()
{
    char root[kDriveRootCapacity] = {};
    return current_drive_root(root, sizeof root) > 0 && claim_drive(root) == 1;
}

bool FamicomThread::allocateBuffer(long long size)
{
    if (size < 0 || size > INT_MAX)
        return fail(tr("Alloc memory failed."));
    try {
        // Value-initialised: bytes that the script does not fill read as zero.
        buffer.assign(static_cast<size_t>(size), 0);
    } catch (const std::bad_alloc &) {
        return fail(tr("Alloc memory failed."));
    }
    bufferSize = static_cast<int>(size);
    return true;
}

void FamicomThread::releaseBuffer()
{
    std::vector<uint8_t>().swap(buffer);
}

bool FamicomThread::loadFile(int size)
{
    const QByteArray path = filePath.toLocal8Bit();
    if (read_file_at(path.constData(), buffer.data(), size, 0) < size)
        return fail(tr("Load file failed."));
    return true;
}

// Reading from a FIFO or a device node would block or never end.
bool FamicomThread::inputFileSize(int64_t &size)
{
    if (!regularOrAbsent(filePath))
        return fail(tr("%1 is not a regular file.").arg(filePath));
    size = file_size(filePath.toLocal8Bit().constData());
    return size >= 0 || fail(tr("Load file failed."));
}

// A save file may be shorter than ramSize when the board holds less; the
// script host checks it against the board's size before anything is written.
bool FamicomThread::loadSaveFile()
{
    int64_t size = 0;
    if (!inputFileSize(size))
        return false;
    saveFileBytes = size;
    loadedBytes = int(std::min<int64_t>(size, ramSize));
    return loadedBytes == 0 || loadFile(loadedBytes);
}

bool FamicomThread::prepareBuffer()
{
    switch (operation) {
    case DumpRom:
        return prepareDumpBuffer();
    case FlashRom:
        return prepareFlashImage();
    case ReadSave:
        prgSize = ramSize;
        prgOffset = 0;
        return allocateBuffer(ramSize);
    case WriteSave:
        prgSize = ramSize;
        prgOffset = 0;
        return allocateBuffer(ramSize) && loadSaveFile();
    }
    return fail(tr("Unknow operate."));
}

bool FamicomThread::prepareDumpBuffer()
{
    if (prgSize < 0 || chrSize < 0)
        return fail(tr("Alloc memory failed."));
    prgOffset = kInesHeaderSize;
    return allocateBuffer(static_cast<long long>(kInesHeaderSize) + prgSize + chrSize);
}

bool FamicomThread::prepareFlashImage()
{
    int64_t size = 0;
    if (!inputFileSize(size))
        return false;
    if (!allocateBuffer(size) || !loadFile(bufferSize))
        return false;
    // Nothing may be erased before the device is seen to answer.
    uint8_t key[kSessionKeySize] = {};
    if (sys_get_session_key(key, kSessionKeySize) == 0 || !liveSessionKey(key, kSessionKeySize))
        return fail(tr("The dumper's replies are empty, so nothing can be written: unplug it, plug it in "
                       "again and retry. The cartridge was not touched."));
    session_cipher_setup(key);
    // An image shorter than its header says is refused before anything is erased.
    const InesLayout layout = bufferSize < kInesHeaderSize ? InesLayout{} : inesLayout(buffer.data());
    const long long needed = bufferSize < kInesHeaderSize ? kInesHeaderSize : layout.imageSize();
    if (bufferSize < needed)
        return fail(tr("The image file has %1 bytes, but its header needs %2.").arg(bufferSize).arg(needed));
    if (layout.prgSize == 0)
        return fail(tr("The image holds no PRG ROM."));
    if (layout.trainer)
        emit log(tr("The image has a trainer; its 512 bytes are not written."));
    prgSize = int(layout.prgSize);
    chrSize = int(layout.chrSize);
    prgOffset = int(layout.prgOffset());
    prgCursor = prgOffset;
    chrCursor = prgOffset + prgSize;
    return true;
}

bool FamicomThread::perform()
{
    switch (operation) {
    case DumpRom:
        readLearningKey();
        return readVerified() && finish();
    case ReadSave:
        return readVerified() && finish();
    case FlashRom: {
        // Programming enciphers the buffer in place, so the image is kept apart.
        const std::vector<uint8_t> image = buffer;
        eraseBegun = false;
        const bool flashed = runOperationScript(*this) && readBackImage(image);
        if (!flashed && eraseBegun)
            emit log(tr("The cartridge is now partly erased. FLASH the image again to restore it."));
        return flashed;
    }
    case WriteSave:
        return runOperationScript(*this) && readBackSave();
    }
    return false;
}

// One pass of the script over a cleared buffer.
bool FamicomThread::readOnce()
{
    std::fill(buffer.begin(), buffer.end(), 0);
    prgCursor = prgOffset;
    chrCursor = operation == DumpRom ? prgOffset + prgSize : 0;
    return runOperationScript(*this);
}

// A known cartridge is read once; anything else must read the same twice.
bool FamicomThread::readVerified()
{
    if (!readOnce())
        return false;
    if (operation == DumpRom) {
        if (!cartridgeDataSeen())
            return false;
        const Known known = checkKnownDump();
        if (known != Known::Unknown)
            return known == Known::Verified;
    }
    return readUntilAgreed();
}

// A ROM of one repeated byte is an empty slot, a dead contact or a device
// that answers with nothing.
bool FamicomThread::cartridgeDataSeen()
{
    for (const BufferRegion &region : regions()) {
        const uint8_t *begin = buffer.data() + region.offset;
        const uint8_t *end = begin + region.length;
        if (region.length > 0 && std::all_of(begin, end, [begin](uint8_t byte) { return byte == *begin; }))
            return fail(tr("No cartridge data was seen: the %1 reads as 0x%2 everywhere.")
                            .arg(region.name)
                            .arg(*begin, 2, 16, QLatin1Char('0')));
    }
    return true;
}

// Only reads that agree vouch for an unknown dump, and a stuck line agrees
// with itself.
bool FamicomThread::noStuckDataLine()
{
    for (const BufferRegion &region : regions()) {
        const StuckLine stuck = stuckDataLine(buffer.data() + region.offset, region.length);
        if (stuck.line >= 0)
            return fail(
                tr("Data line D%1 reads %2 in every byte of the %3: the cartridge or the dumper has a "
                   "dirty or broken contact. Clean the cartridge's contacts and try again.")
                    .arg(stuck.line)
                    .arg(stuck.level)
                    .arg(region.name));
    }
    return true;
}

QString FamicomThread::knownTitle(uint32_t prgCrc, uint32_t chrCrc) const
{
    if (expected.known && expected.prgCrc == prgCrc && expected.chrCrc == chrCrc)
        return expected.title;
    return catalogue ? catalogue->knownDump(prgCrc, chrCrc) : QString();
}

FamicomThread::Known FamicomThread::checkKnownDump()
{
    const uint32_t prg = crc32(buffer.data() + prgOffset, size_t(prgSize));
    const uint32_t chr = crc32(buffer.data() + prgOffset + prgSize, size_t(chrSize));
    if (chrHasHoles)
        return Known::Unknown;
    const QString title = knownTitle(prg, chr);
    if (!title.isEmpty()) {
        emit log(tr("Verified: %1 matches a known dump.").arg(title));
        learnVerifiedDump(title);
        return Known::Verified;
    }
    if (!expected.known)
        return Known::Unknown;
    fail(tr("The dump does not match the identified cartridge %1: it reads PRG CRC 0x%2 and CHR CRC 0x%3, "
            "the cartridge has 0x%4 and 0x%5.")
             .arg(expected.title, hex(prg), hex(chr), hex(expected.prgCrc), hex(expected.chrCrc)));
    return Known::Contradicted;
}

std::vector<BufferRegion> FamicomThread::regions() const
{
    if (operation != DumpRom)
        return {{tr("save memory"), 0, saveSize}};
    std::vector<BufferRegion> parts{{QStringLiteral("PRG"), prgOffset, prgSize}};
    if (chrSize > 0)
        parts.push_back({QStringLiteral("CHR"), prgOffset + prgSize, chrSize});
    return parts;
}

bool FamicomThread::readUntilAgreed()
{
    ReadAgreement agreement(regions());
    agreement.add(buffer);
    while (!agreement.complete() && agreement.reads() < kMaxReads) {
        emit log(tr("Reading again to compare..."));
        if (!readOnce())
            return false;
        agreement.add(buffer);
    }
    if (!agreement.complete())
        return fail(tr("The reads never agreed at %1. Clean the cartridge's contacts and try again.")
                        .arg(agreement.disagreements()));
    buffer = agreement.agreed();
    if (operation == DumpRom && checkKnownDump() == Known::Verified)
        return true;
    if (!noStuckDataLine())
        return false;
    if (operation == ReadSave) {
        emit log(tr("Verified: two reads of the save memory agree."));
        return true;
    }
    emit log(tr("Verified: two reads agree. The dump is unknown to the database."));
    learnVerifiedDump(QString());
    return true;
}

// Settings the user chose, not a guess, are worth keeping for the next Info.
void FamicomThread::learnVerifiedDump(const QString &title)
{
    if (!catalogue || expected.guessed || keyCrc == 0)
        return;
    const uint8_t *prg = buffer.data() + prgOffset;
    catalogue->learnVerifiedDump({keyCrc, mmcType, prgSize, chrSize, mirType, ramSize,
                                  crc32(prg, size_t(prgSize)), crc32(prg + prgSize, size_t(chrSize)), title});
}

// What a flash run wrote is read back with the board's dump functions.
bool FamicomThread::readBackImage(const std::vector<uint8_t> &image)
{
    emit log(tr("Reading the cartridge back to compare it with the image..."));
    const int imagePrg = prgOffset;
    if (!prepareDumpBuffer())
        return false;
    prgCursor = prgOffset;
    chrCursor = prgOffset + prgSize;
    if (!runOperationScript(*this, DumpRom))
        return false;
    const int prgAt = firstDifference(image.data() + imagePrg, buffer.data() + prgOffset, prgSize);
    const int chrAt =
        firstDifference(image.data() + imagePrg + prgSize, buffer.data() + prgOffset + prgSize, chrSize);
    if (prgAt >= 0 || chrAt >= 0) {
        const bool prg = prgAt >= 0;
        return fail(tr("The cartridge reads back differently from the image, first at %1 offset 0x%2.")
                        .arg(prg ? QStringLiteral("PRG") : QStringLiteral("CHR"))
                        .arg(hex(uint32_t(prg ? prgAt : chrAt))));
    }
    emit log(tr("Verified: the cartridge reads back equal to the image."));
    return true;
}

bool FamicomThread::readBackSave()
{
    emit log(tr("Reading the save memory back to compare it with the file..."));
    const std::vector<uint8_t> written = buffer;
    std::fill(buffer.begin(), buffer.end(), 0);
    prgCursor = 0;
    if (!runOperationScript(*this, ReadSave))
        return false;
    const int at = firstDifference(written.data(), buffer.data(), saveSize);
    if (at >= 0)
        return fail(tr("The save memory reads back differently from the file, first at offset 0x%1.")
                        .arg(hex(uint32_t(at))));
    emit log(tr("Verified: the save memory reads back equal to the file."));
    return true;
}

bool FamicomThread::finish()
{
    switch (operation) {
    case DumpRom:
        buildInesHeader(*this);
        emit log(checksumLine(tr("PRG CRC: 0x"), buffer.data() + kInesHeaderSize, prgSize));
        emit log(checksumLine(tr("CHR CRC: 0x"), buffer.data() + kInesHeaderSize + prgSize, chrSize));
        return saveResult();
    case ReadSave:
        emit log(checksumLine(tr("SRAM CRC: 0x"), buffer.data(), bufferSize));
        return saveResult();
    case FlashRom:
    case WriteSave:
        return true;
    }
    return false;
}

// Written beside the target and put in its place only when complete, so a
// failed write never destroys a file the user already had.
bool FamicomThread::saveResult()
{
    if (!regularOrAbsent(filePath))
        return fail(tr("%1 is not a regular file.").arg(filePath));
    QSaveFile file(filePath);
    const bool saved = file.open(QIODevice::WriteOnly) &&
                       file.write(reinterpret_cast<const char *>(buffer.data()), bufferSize) == bufferSize &&
                       file.commit();
    if (!saved)
        return fail(tr("Save file error."));
    return true;
}
