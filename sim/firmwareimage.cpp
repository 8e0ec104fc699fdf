/*
 * Builds a repeatable firmware image for a version and recognises a valid one. The code banks are
 * made and whitened first, because the header lists check values of the banks as stored; the
 * header is then filled in plain form, closed with its own CRC and whitened. Validation deciphers
 * a copy of bank 0 only and compares the other banks in stored form. Both directions rely on the
 * same whitening stream and header offsets.
 */
#include "sim/firmwareimage.h"

#include "sim/crc16.h"

#include <cstring>

namespace sim
{
namespace
{

constexpr char kMagic[8] = {'K', 'S', 'I', 'M', 'F', 'W', '0', '1'};
constexpr size_t kVersionAt = 8;
constexpr size_t kChecksAt = 12;
constexpr size_t kCodeAt = kChecksAt + 2 * (kFirmwareBanks - 1);
constexpr size_t kHeaderCrcAt = kFirmwareBankSize - 2;

uint32_t nextXorshift(uint32_t &state)
{
    // A state of zero would stay zero for good, so seeds must be nonzero.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// XORs the stream from its start into n bytes; applying it twice gives them back.
void whiten(uint8_t *data, size_t n)
{
    // The stream restarts on each call, so data must begin at the image's first byte; whitening
    // bank 0 alone therefore matches whitening it within the full image.
    uint32_t state = 0x4B455348;
    for (size_t i = 0; i < n; ++i)
        data[i] ^= uint8_t(nextXorshift(state));
}

void fillCode(uint8_t *dest, size_t n, int version, int bank)
{
    // The version sits above the low byte and bank + 1 (1..22) within it, so each valid pair has
    // its own seed. The constant's top byte is untouched, which keeps the seed nonzero.
    uint32_t state = 0x9E3779B9u ^ (uint32_t(version) << 8) ^ uint32_t(bank + 1);
    for (size_t i = 0; i < n; ++i)
        dest[i] = uint8_t(nextXorshift(state) >> 11);
}

void putLe16(uint8_t *at, uint16_t value)
{
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

uint16_t le16(const uint8_t *at)
{
    return uint16_t(at[0] | at[1] << 8);
}

uint32_t le32(const uint8_t *at)
{
    // The top byte is made unsigned before the shift, since 0x80 or more shifted by 24 would not
    // fit an int.
    return uint32_t(at[0] | at[1] << 8 | at[2] << 16 | uint32_t(at[3]) << 24);
}

uint16_t bankCrc(const std::vector<uint8_t> &image, int bank)
{
    return crc16(image.data() + bank * kFirmwareBankSize, kFirmwareBankSize);
}

} // namespace

std::vector<uint8_t> makeFirmwareImage(int version)
{
    if (version < 0 || version > kMaxFirmwareVersion)
        return {};
    std::vector<uint8_t> image(kFirmwareImageSize);
    for (int bank = 1; bank < kFirmwareBanks; ++bank)
        fillCode(image.data() + bank * kFirmwareBankSize, kFirmwareBankSize, version, bank);
    // Bank 0 is still all zeros here; what whitening makes of it is replaced by the finished
    // header below.
    whiten(image.data(), image.size());
    std::vector<uint8_t> header(kFirmwareBankSize);
    std::memcpy(header.data(), kMagic, sizeof kMagic);
    for (int i = 0; i < 4; ++i)
        header[kVersionAt + i] = uint8_t(uint32_t(version) >> (8 * i));
    for (int bank = 1; bank < kFirmwareBanks; ++bank)
        putLe16(&header[kChecksAt + 2 * (bank - 1)], bankCrc(image, bank));
    fillCode(&header[kCodeAt], kHeaderCrcAt - kCodeAt, version, 0);
    // This must follow every other header field, as the CRC covers bytes 0..1021.
    putLe16(&header[kHeaderCrcAt], crc16(header.data(), kHeaderCrcAt));
    whiten(header.data(), header.size());
    std::memcpy(image.data(), header.data(), kFirmwareBankSize);
    return image;
}

int firmwareImageVersion(const std::vector<uint8_t> &image)
{
    if (image.size() != kFirmwareImageSize)
        return -1;
    std::vector<uint8_t> plain(image.begin(), image.begin() + kFirmwareBankSize);
    whiten(plain.data(), plain.size());
    const uint8_t *header = plain.data();
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0 ||
        le16(header + kHeaderCrcAt) != crc16(header, kHeaderCrcAt))
        return -1;
    const uint32_t version = le32(header + kVersionAt);
    // The comparison is unsigned, so a stored value with its top bit set is refused too and cannot
    // turn into a negative version.
    if (version > uint32_t(kMaxFirmwareVersion))
        return -1;
    for (int bank = 1; bank < kFirmwareBanks; ++bank) {
        if (le16(header + kChecksAt + 2 * (bank - 1)) != bankCrc(image, bank))
            return -1;
    }
    return int(version);
}

std::array<uint16_t, kFirmwareBanks> firmwareBankChecks(const std::vector<uint8_t> &image)
{
    std::array<uint16_t, kFirmwareBanks> checks{};
    // An image of the wrong size yields all zeros rather than an error, so callers must check the
    // size themselves.
    if (image.size() != kFirmwareImageSize)
        return checks;
    for (int bank = 0; bank < kFirmwareBanks; ++bank)
        checks[bank] = bankCrc(image, bank);
    return checks;
}

} // namespace sim
