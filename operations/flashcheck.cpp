#include "operations/flashcheck.h"

#include <algorithm>
#include <array>
#include <thread>

namespace
{

std::atomic<long long> passMs{1000};
std::atomic<long long> limitMs{120000};

struct KnownPart {
    int manufacturer;
    int device;
};

// SST39SF010A/020A/040, AMD Am29F040B and its Macronix clone MX29F040.
constexpr std::array<KnownPart, 5> kKnownParts = {
    {{0xBF, 0xB5}, {0xBF, 0xB6}, {0xBF, 0xB7}, {0x01, 0xA4}, {0xC2, 0xA4}}};

bool readsErased(BusRead read, uint32_t address, bool &answered)
{
    uint8_t first = 0;
    uint8_t second = 0;
    answered = read(address, &first, 1) >= 1 && read(address, &second, 1) >= 1;
    return answered && first == 0xFF && second == 0xFF;
}

} // namespace

bool answersAsFlash(const FlashId &id)
{
    const bool known = std::any_of(kKnownParts.begin(), kKnownParts.end(), [&id](const KnownPart &part) {
        return part.manufacturer == id.manufacturer && part.device == id.device;
    });
    return known && (id.manufacturer != id.read0 || id.device != id.read1);
}

EraseWait waitForErase(const std::atomic<int> &cancelFlag, BusRead read, uint32_t address)
{
    const auto deadline = std::chrono::steady_clock::now() + eraseWaitLimit();
    std::this_thread::sleep_for(eraseWaitPass());
    for (;;) {
        bool answered = false;
        if (readsErased(read, address, answered))
            return EraseWait::Done;
        if (!answered)
            return EraseWait::DeviceGone;
        if (cancelFlag.load() != 0)
            return EraseWait::Cancelled;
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
