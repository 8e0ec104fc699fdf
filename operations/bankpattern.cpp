#include "operations/bankpattern.h"

#include <QByteArray>
#include <QHash>

#include <algorithm>
#include <cstring>

bool oneByte(const uint8_t *data, size_t size)
{
    return std::all_of(data, data + size, [data](uint8_t byte) { return byte == data[0]; });
}

size_t period(const uint8_t *data, size_t size, size_t unit)
{
    for (size_t p = unit; p < size; p *= 2)
        if (std::memcmp(data, data + p, size - p) == 0)
            return p;
    return size;
}

bool holdsBank(const uint8_t *data, size_t size, const uint8_t *bank)
{
    for (size_t at = 0; at + kPrgBankBytes <= size; at += kPrgBankBytes)
        if (std::memcmp(data + at, bank, kPrgBankBytes) == 0)
            return true;
    return false;
}

BlockRepeats blockRepeats(const uint8_t *data, size_t size, size_t unit)
{
    BlockRepeats repeats;
    QHash<QByteArray, int> seen;
    for (size_t at = 0; at + unit <= size; at += unit) {
        ++repeats.blocks;
        if (oneByte(data + at, unit))
            continue;
        const QByteArray block =
            QByteArray::fromRawData(reinterpret_cast<const char *>(data + at), int(unit));
        if (seen.contains(block))
            ++repeats.copies;
        else
            seen.insert(QByteArray(block), 0);
    }
    repeats.distinct = size_t(seen.size());
    return repeats;
}
