#include "recordingplatform.h"

#include <algorithm>
#include <cstring>

RecordingPlatform::RecordingPlatform()
{
    platform::install(this);
}

RecordingPlatform::~RecordingPlatform()
{
    platform::install(nullptr);
}

QByteArray RecordingPlatform::onlyCommand() const
{
    return writes.size() == 1 ? writes.front().data : QByteArray("(not exactly one command)");
}

void RecordingPlatform::refreshDrives()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    ++looks;
}

bool RecordingPlatform::driveRoot(char letter, char *root, int capacity)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    ++rootLookups;
    return Platform::driveRoot(letter, root, capacity);
}

int RecordingPlatform::lockDrive(const char *root)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (heldElsewhere.count(root))
        return 0;
    locked.push_back(root);
    return int(locked.size());
}

void RecordingPlatform::unlockDrive(int handle)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    unlocked.push_back(locked.at(size_t(handle - 1)));
}

uint32_t RecordingPlatform::driveMask()
{
    uint32_t mask = 0;
    for (const auto &drive : drives)
        mask |= 1u << (drive.first - 'A');
    return mask;
}

bool RecordingPlatform::isRemovable(char letter)
{
    examined.push_back(letter);
    const auto it = drives.find(letter);
    return it != drives.end() && it->second.removable;
}

bool RecordingPlatform::volumeLabel(char letter, char *label, int capacity)
{
    const auto it = drives.find(letter);
    if (it == drives.end() || capacity <= 0)
        return false;
    std::strncpy(label, it->second.label.c_str(), size_t(capacity - 1));
    label[capacity - 1] = 0;
    return true;
}

int RecordingPlatform::readAt(const char *path, int64_t offset, uint8_t *dest, int n)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    reads.push_back({path, uint32_t(offset), n});
    journal.emplace_back(std::this_thread::get_id(), 'R');
    const auto it = files.find(path);
    if (it == files.end())
        return -1;
    const QByteArray &content = it->second;
    const int available = offset < content.size() ? int(content.size() - offset) : 0;
    const int count = std::min(n, available);
    std::memcpy(dest, content.constData() + offset, size_t(std::max(count, 0)));
    return count;
}

int RecordingPlatform::readUnbuffered(const char *path, uint32_t offset, uint8_t *dest, int n)
{
    return readAt(path, offset, dest, n);
}

int RecordingPlatform::writeThrough(const char *path, const uint8_t *data, int n)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (refuseWrites)
        return -1;
    const QByteArray bytes(reinterpret_cast<const char *>(data), n);
    writes.push_back({path, bytes});
    journal.emplace_back(std::this_thread::get_id(), 'W');
    if (onCommand)
        onCommand(bytes);
    return n;
}

int RecordingPlatform::readFile(const char *path, uint8_t *dest, int n, int64_t offset)
{
    return readAt(path, offset, dest, n);
}

int RecordingPlatform::writeFile(const char *path, const uint8_t *data, int n)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (refuseWrites)
        return -1;
    files[path] = QByteArray(reinterpret_cast<const char *>(data), n);
    return n;
}

int64_t RecordingPlatform::fileSize(const char *path)
{
    const auto it = files.find(path);
    return it == files.end() ? -1 : it->second.size();
}
