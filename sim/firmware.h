#pragma once
// The dumper's own firmware: the application or the bootloader, the banks the
// bootloader rewrites and the boot flag that lets it start the application.
#include "sim/firmwareimage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim
{

class Firmware
{
  public:
    static constexpr size_t kIdentitySize = 16;

    Firmware();

    // Installs the image of a version (0..kMaxFirmwareVersion) and makes it the application's.
    bool setVersion(int version);
    int version() const { return version_; }
    bool bootloader() const { return bootloader_; }
    void setBootloader(bool on);
    bool bootFlag() const { return bootFlag_; }
    void setBootFlag(bool on) { bootFlag_ = on; }
    std::array<uint8_t, kIdentitySize> identity() const;

    const std::vector<uint8_t> &banks() const { return banks_; }
    bool setBanks(const std::vector<uint8_t> &banks);
    // Device addresses: each call refuses (false) an address outside the banks.
    bool eraseBank(uint32_t address);
    bool bankCheck(uint32_t address, uint16_t &check) const;
    // Each byte is XORed with key[(address - kFirmwareBase + i) mod 8]; bytes
    // bound for failingBank land with bit 0 flipped.
    bool write(uint32_t address, const uint8_t *data, size_t n, const uint8_t *key, int failingBank);
    // The bootloader starts the application when the boot flag is set and the banks hold a valid image.
    void reset();

  private:
    std::vector<uint8_t> banks_;
    int version_ = 0;
    bool bootloader_ = false;
    bool bootFlag_ = false;
};

} // namespace sim
