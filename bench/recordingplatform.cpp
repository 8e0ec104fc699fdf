#include "bench/recordingplatform.h"

#include <algorithm>

int RecordingPlatform::readUnbuffered(const char *path, uint32_t offset, uint8_t *dest, int n)
{
    if (n > 0)
        transfers_.push_back({path, {}, offset, n});
    return inner_.readUnbuffered(path, offset, dest, n);
}

int RecordingPlatform::writeThrough(const char *path, const uint8_t *data, int n)
{
    if (n > 0)
        transfers_.push_back({path, std::vector<uint8_t>(data, data + n), 0, 0});
    return inner_.writeThrough(path, data, n);
}

bool replayTransfers(const std::vector<ChannelTransfer> &transfers, platform::Platform &platform)
{
    int largest = 0;
    for (const ChannelTransfer &t : transfers)
        largest = std::max(largest, t.length);
    std::vector<uint8_t> buffer(static_cast<size_t>(largest));
    bool ok = true;
    for (const ChannelTransfer &t : transfers) {
        if (t.isWrite())
            ok = platform.writeThrough(t.path.c_str(), t.command.data(), int(t.command.size())) > 0 && ok;
        else
            ok = platform.readUnbuffered(t.path.c_str(), t.offset, buffer.data(), t.length) > 0 && ok;
    }
    return ok;
}
