#include "scripting/flashcheck.h"

#include "scripting/flashchips.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <thread>

namespace
{

std::atomic<long long> passMs{1000};
std::atomic<long long> limitMs{120000};

constexpr long kManyValues = 64;

bool readsErased(BusRead read, uint32_t address, bool &answered)
{
    uint8_t first = 0;
    uint8_t second = 0;
    answered = read(address, &first, 1) >= 1 && read(address, &second, 1) >= 1;
    return answered && first == 0xFF && second == 0xFF;
}

} // namespace

bool answersInIdMode(const FlashId &id)
{
    return id.manufacturer != id.read0 || id.device != id.read1;
}

bool answersAsFlash(const FlashId &id)
{
    return answersInIdMode(id) && flashPart(id.manufacturer, id.device);
}

int flashCapacity(const FlashId &id)
{
    const FlashPart *part = flashPart(id.manufacturer, id.device);
    return part ? part->capacity : 0;
}

bool liveSessionKey(const uint8_t *key, int n)
{
    return n > 0 && std::any_of(key + 1, key + n, [key](uint8_t byte) { return byte != key[0]; });
}

// A blank chip with a line stuck at 0 reads one value with that one bit
// clear; data of many values shows a line stuck at 1. Fewer values tell
// nothing: a chip may be programmed with one byte, or with a few.
StuckLine stuckDataLine(const std::vector<uint8_t> &shown, const FlashId &id)
{
    std::array<bool, 256> seen{};
    for (const uint8_t byte : shown)
        seen[byte] = true;
    const long values = std::count(seen.begin(), seen.end(), true);
    uint8_t ones = 0;
    uint8_t zeros = 0;
    const auto note = [&](uint8_t byte) {
        ones |= byte;
        zeros |= uint8_t(~byte);
    };
    std::for_each(shown.begin(), shown.end(), note);
    for (const int idByte : {id.manufacturer, id.device})
        if (idByte >= 0)
            note(uint8_t(idByte));
    const bool oneBitClear = values == 1 && std::bitset<8>(uint8_t(~shown.front())).count() == 1;
    for (int line = 0; line < 8; ++line) {
        if (!(ones & (1u << line)) && (values >= kManyValues || oneBitClear))
            return {line, 0};
        if (!(zeros & (1u << line)) && values >= kManyValues)
            return {line, 1};
    }
    return {};
}

EraseWait waitForErase(const std::atomic<int> &cancelFlag, BusRead read, uint32_t address)
{
    const auto deadline = std::chrono::steady_clock::now() + eraseWaitLimit();
    std::this_thread::sleep_for(eraseWaitPass());
    for (;;) {
        bool answered = false;
        if (readsErased(read, address, answered))
            return EraseWait::Done;
        // A Cancel also ends a poll read that the dumper does not answer.
        if (cancelFlag.load() != 0)
            return EraseWait::Cancelled;
        if (!answered)
            return EraseWait::DeviceGone;
        if (std::chrono::steady_clock::now() >= deadline)
            return EraseWait::TimedOut;
        std::this_thread::sleep_for(eraseWaitPass());
    }
}

void setEraseWaitPass(std::chrono::milliseconds pass)
{
    passMs.store(pass.count());
}

std::chrono::milliseconds eraseWaitPass()
{
    return std::chrono::milliseconds(passMs.load());
}

void setEraseWaitLimit(std::chrono::milliseconds limit)
{
    limitMs.store(limit.count());
}

std::chrono::milliseconds eraseWaitLimit()
{
    return std::chrono::milliseconds(limitMs.load());
}
