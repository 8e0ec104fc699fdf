#include "operations/famicomthread.h"

#include "device/bus.h"
#include "device/channel.h"
#include "device/cipher.h"
#include "device/discovery.h"
#include "device/syscmd.h"
#include "operations/crc32.h"
#include "operations/inesheader.h"
#include "operations/scripthost.h"

#include <QSaveFile>

#include <climits>
#include <new>

namespace
{

constexpr int kSessionKeySize = 16;

QString checksumLine(const QString &prefix, const uint8_t *data, int length)
{
    return prefix + QString::number(crc32(data, static_cast<size_t>(length)), 16);
}

} // namespace

FamicomThread::FamicomThread(QObject *parent) : QThread(parent) {}

void FamicomThread::canceled()
{
    cancelFlag.store(1);
}

void FamicomThread::run()
{
    cancelFlag.store(0);
    prgCursor = 0;
    chrCursor = 0;
    releaseBuffer();
    const bool succeeded = openDevice() && prepareBuffer() && runOperationScript(*this) && finish();
    releaseBuffer();
    emit set_progress(1, 1);
    emit error(succeeded ? 1 : 0);
}

bool FamicomThread::fail(const QString &reason)
{
    emit log(reason);
    return false;
}

bool FamicomThread::openDevice()
{
    if (!find_device(0))
        return fail(tr("Can not open Kesh Dumper."));
    if (bus_init(oldAdapter) == 0)
        return fail(tr("Initialize device error."));
    return true;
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

bool FamicomThread::prepareBuffer()
{
    switch (operation) {
    case DumpRom:
        if (prgSize < 0 || chrSize < 0)
            return fail(tr("Alloc memory failed."));
        prgCursor = kInesHeaderSize;
        chrCursor = kInesHeaderSize + prgSize;
        return allocateBuffer(static_cast<long long>(kInesHeaderSize) + prgSize + chrSize);
    case FlashRom:
        return prepareFlashImage();
    case ReadSave:
        prgSize = ramSize;
        return allocateBuffer(ramSize);
    case WriteSave:
        prgSize = ramSize;
        return allocateBuffer(ramSize) && loadFile(ramSize);
    }
    return fail(tr("Unknow operate."));
}

bool FamicomThread::prepareFlashImage()
{
    const int64_t size = file_size(filePath.toLocal8Bit().constData());
    if (size < 0)
        return fail(tr("Load file failed."));
    if (!allocateBuffer(size) || !loadFile(bufferSize))
        return false;
    uint8_t key[kSessionKeySize] = {};
    sys_get_session_key(key, kSessionKeySize);
    session_cipher_setup(key);
    // An image shorter than its header says is refused before anything is erased.
    const int needed = bufferSize < kInesHeaderSize
                           ? kInesHeaderSize
                           : kInesHeaderSize + inesPrgSize(buffer.data()) + inesChrSize(buffer.data());
    if (bufferSize < needed)
        return fail(tr("The image file has %1 bytes, but its header needs %2.").arg(bufferSize).arg(needed));
    prgSize = inesPrgSize(buffer.data());
    chrSize = inesChrSize(buffer.data());
    prgCursor = kInesHeaderSize;
    chrCursor = kInesHeaderSize + prgSize;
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
    QSaveFile file(filePath);
    const bool saved = file.open(QIODevice::WriteOnly) &&
                       file.write(reinterpret_cast<const char *>(buffer.data()), bufferSize) == bufferSize &&
                       file.commit();
    if (!saved)
        return fail(tr("Save file error."));
    return true;
}
