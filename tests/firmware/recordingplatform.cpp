#include "tests/firmware/recordingplatform.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kIdentityOffset = 0x8000;
constexpr int kIdentitySize = 16;

bool endsWith(const char *path, const char *name)
{
    return QByteArray(path).toUpper().endsWith(name);
}

QString describe(const uint8_t *sector)
{
    const uint32_t address = sector[3] | sector[4] << 8 | sector[5] << 16 | uint32_t(sector[6]) << 24;
    const QString bank = QString::number((int64_t(address) - 0x08004000) / 1024);
    if (sector[1] == 0xF0) {
        switch (sector[2]) {
        case 0x04:
            return "key";
        case 0x07:
            return "boot";
        case 0x0A:
            return "begin";
        case 0xFF:
            return "reset";
        case 0xE0:
            return "erase " + bank;
        case 0xE2:
            return "check " + bank;
        case 0xE4:
            return "write " + bank;
        }
    }
    return QString::asprintf("%02X %02X", sector[1], sector[2]);
}

} // namespace

RecordingPlatform::RecordingPlatform(platform::Platform &inner) : inner(inner)
{
    platform::install(this);
}

RecordingPlatform::~RecordingPlatform()
{
    platform::install(&inner);
}

void RecordingPlatform::setIdentity(const QByteArray &text)
{
    std::lock_guard<std::mutex> lock(mutex);
    identity = text.leftJustified(kIdentitySize, '\0', true);
}

QStringList RecordingPlatform::trace() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return commands;
}

QStringList RecordingPlatform::changes() const
{
    QStringList list = trace();
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const QString &c) { return c.startsWith("check"); }),
        list.end());
    return list;
}

uint32_t RecordingPlatform::driveMask()
{
    return inner.driveMask();
}

bool RecordingPlatform::isRemovable(char letter)
{
    return inner.isRemovable(letter);
}

bool RecordingPlatform::volumeLabel(char letter, char *label, int capacity)
{
    return inner.volumeLabel(letter, label, capacity);
}

int RecordingPlatform::readUnbuffered(const char *path, uint32_t offset, uint8_t *dest, int n)
{
    const int got = inner.readUnbuffered(path, offset, dest, n);
    std::lock_guard<std::mutex> lock(mutex);
    if (got > 0 && !identity.isEmpty() && endsWith(path, "V-DRIVER.DMP") && offset <= kIdentityOffset &&
        kIdentityOffset + kIdentitySize <= offset + uint32_t(got))
        std::memcpy(dest + (kIdentityOffset - offset), identity.constData(), kIdentitySize);
    return got;
}

int RecordingPlatform::writeThrough(const char *path, const uint8_t *data, int n)
{
    if (endsWith(path, "CMD.CMD") && n >= 512) {
        std::lock_guard<std::mutex> lock(mutex);
        commands << describe(data);
    }
    return inner.writeThrough(path, data, n);
}

int RecordingPlatform::readFile(const char *path, uint8_t *dest, int n, int64_t offset)
{
    return inner.readFile(path, dest, n, offset);
}

int RecordingPlatform::writeFile(const char *path, const uint8_t *data, int n)
{
    return inner.writeFile(path, data, n);
}

int64_t RecordingPlatform::fileSize(const char *path)
{
    return inner.fileSize(path);
}
