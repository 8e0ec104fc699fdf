#pragma once
// The simulated dumper's firmware image: 22 banks of 1024 bytes, stored at
// device addresses 0x08004000..0x080097FF, always kept in enciphered form.
//
// The stored image is the plain image XORed with a fixed whitening stream
// (xorshift32 from the seed 0x4B455348, one byte per step, over all 22528
// bytes). Plain bank 0 is the header:
//   0..7      magic "KSIMFW01"
//   8..11     firmware version, little-endian (0..9999)
//   12..53    check values of the stored banks 1..21, 16-bit little-endian
//   54..1021  code bytes
//   1022..1023 CRC-16 of plain bytes 0..1021, little-endian
// Plain banks 1..21 are code bytes that depend on the version, so images of
// two versions differ in every bank.
//
// An image is valid when its header deciphers with the right magic, CRC and
// a version in range, and every stored bank 1..21 has the check value the
// header lists for it. A check value is the CRC-16/XMODEM of a stored bank,
// which is what the bootloader reports for it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim
{

constexpr int kFirmwareBanks = 22;
constexpr size_t kFirmwareBankSize = 1024;
constexpr size_t kFirmwareImageSize = kFirmwareBanks * kFirmwareBankSize;
constexpr uint32_t kFirmwareBase = 0x08004000;
constexpr int kMaxFirmwareVersion = 9999;
// The check value of an erased bank (1024 bytes of 0xFF).
constexpr uint16_t kErasedBankCheck = 0xC084;

// The stored image of a version (0..kMaxFirmwareVersion); empty when out of range.
std::vector<uint8_t> makeFirmwareImage(int version);
// The version a valid image carries, or -1 when the image is not valid.
int firmwareImageVersion(const std::vector<uint8_t> &image);
// The check value of every stored bank of an image of kFirmwareImageSize bytes.
std::array<uint16_t, kFirmwareBanks> firmwareBankChecks(const std::vector<uint8_t> &image);

} // namespace sim
