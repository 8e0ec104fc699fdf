#include "scripting/scriptwire.h"

#include <cstdint>
#include <utility>

namespace
{

constexpr int kHeaderSize = 5;

} // namespace

QByteArray ScriptWire::frame(Type type, const QByteArray &payload)
{
    const uint32_t length = uint32_t(payload.size());
    QByteArray bytes;
    bytes.reserve(kHeaderSize + payload.size());
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((length >> shift) & 0xFF));
    bytes.append(char(type));
    bytes.append(payload);
    return bytes;
}

void ScriptWire::append(const QByteArray &bytes)
{
    pending_.append(bytes);
}

void ScriptWire::append(const char *bytes, int length)
{
    pending_.append(bytes, length);
}

bool ScriptWire::next(Type &type, QByteArray &payload)
{
    if (broken_ || pending_.size() < kHeaderSize)
        return false;
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= uint32_t(uint8_t(pending_.at(i))) << (8 * i);
    if (length > uint32_t(kMaxPayload)) {
        broken_ = true;
        return false;
    }
    if (pending_.size() < kHeaderSize + int(length))
        return false;
    type = Type(pending_.at(4));
    if (pending_.size() == kHeaderSize + int(length)) {
        // The usual case, and the one of large buffers: no copy of the bytes.
        payload = std::move(pending_);
        payload.remove(0, kHeaderSize);
        pending_ = QByteArray();
        return true;
    }
    payload = pending_.mid(kHeaderSize, int(length));
    pending_.remove(0, kHeaderSize + int(length));
    return true;
}
