/*
 * Keeps the simulated device's flash banks, its running mode and its boot flag. Erase and masked
 * write change the banks piece by piece, as flash does, and reset then judges the whole image and
 * takes the application's version from it. Refused calls return false before anything is changed.
 * The bank methods do not look at the running mode, so the caller decides when they may be used.
 */
#include "sim/firmware.h"

#include "sim/crc16.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace sim
{
namespace
{

constexpr char kApplicationIdentity[] = "NES_PCB02_FW";
constexpr char kBootloaderIdentity[] = "BOOT_NES_V2_400";
constexpr int kDefaultVersion = 400;

// Offset of address within the banks, or -1 when [address, address + n) leaves them.
int64_t bankOffset(uint32_t address, size_t n)
{
    // The lower bound is tested first so that the subtraction cannot wrap. The last byte,
    // 0x080097FF with n = 1, gives 0x57FF + 1 = 0x5800 = 22528, which still fits; n = 2 does not.
    if (address < kFirmwareBase || uint64_t(address) - kFirmwareBase + n > kFirmwareImageSize)
        return -1;
    return int64_t(address - kFirmwareBase);
}

} // namespace

Firmware::Firmware()
{
    setVersion(kDefaultVersion);
}

bool Firmware::setVersion(int version)
{
    std::vector<uint8_t> image = makeFirmwareImage(version);
    if (image.empty())
        return false;
    banks_ = std::move(image);
    version_ = version;
    return true;
}

void Firmware::setBootloader(bool on)
{
    bootloader_ = on;
    if (on)
        bootFlag_ = false;
}

std::array<uint8_t, Firmware::kIdentitySize> Firmware::identity() const
{
    std::array<uint8_t, kIdentitySize> identity{};
    // Twelve letters and a four-digit version fill all 16 bytes, so no terminating zero is
    // guaranteed.
    const std::string text =
        bootloader_ ? std::string(kBootloaderIdentity) : kApplicationIdentity + std::to_string(version_);
    std::memcpy(identity.data(), text.data(), std::min(text.size(), identity.size()));
    return identity;
}

bool Firmware::setBanks(const std::vector<uint8_t> &banks)
{
    if (banks.size() != kFirmwareImageSize)
        return false;
    banks_ = banks;
    return true;
}

bool Firmware::eraseBank(uint32_t address)
{
    const int64_t offset = bankOffset(address, 1);
    if (offset < 0)
        return false;
    // Dividing and multiplying again rounds down to the bank's start: offset 0x07FF becomes
    // 0x0400.
    const auto bank = banks_.begin() + offset / kFirmwareBankSize * kFirmwareBankSize;
    std::fill(bank, bank + kFirmwareBankSize, 0xFF);
    return true;
}

bool Firmware::bankCheck(uint32_t address, uint16_t &check) const
{
    const int64_t offset = bankOffset(address, 1);
    if (offset < 0)
        return false;
    check = crc16(banks_.data() + offset / kFirmwareBankSize * kFirmwareBankSize, kFirmwareBankSize);
    return true;
}

bool Firmware::write(uint32_t address, const uint8_t *data, size_t n, const uint8_t *key, int failingBank)
{
    const int64_t offset = bankOffset(address, n);
    if (offset < 0)
        return false;
    for (size_t i = 0; i < n; ++i) {
        const size_t at = size_t(offset) + i;
        // The key position follows the place in the banks, not the index in the payload, so data
        // split over several writes deciphers the same way.
        uint8_t value = data[i] ^ key[at % 8];
        if (int(at / kFirmwareBankSize) == failingBank)
            value ^= 0x01;
        // The AND can only clear bits: 0xF0 written over 0x0F leaves 0x00. A bank must be erased
        // to 0xFF before new data lands unchanged.
        banks_[at] &= value;
    }
    return true;
}

void Firmware::reset()
{
    // An application that is already running is left alone, and the boot flag stays set after a
    // successful start.
    if (!bootloader_ || !bootFlag_)
        return;
    const int version = firmwareImageVersion(banks_);
    if (version < 0)
        return;
    version_ = version;
    bootloader_ = false;
}

} // namespace sim
