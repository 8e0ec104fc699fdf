#include "sim/fuse/sampleimage.h"

#include <cstring>

namespace keshsim
{
namespace
{

constexpr size_t kHeader = 16;
constexpr size_t kPrgSize = 0x8000;
constexpr size_t kChrSize = 0x2000;
constexpr char kTitle[] = "KESH SAMPLE CARTRIDGE";

// SEI; CLD; loop: JMP loop. RTI for the interrupts.
constexpr uint8_t kReset[] = {0x78, 0xD8, 0x4C, 0x02, 0x80};
constexpr uint8_t kRti = 0x40;
constexpr uint16_t kRtiAddress = 0x8005;

void putLe16(uint8_t *at, uint16_t value)
{
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

} // namespace

std::vector<uint8_t> makeSampleImage()
{
    std::vector<uint8_t> image(kHeader + kPrgSize + kChrSize, 0);
    const uint8_t header[] = {'N', 'E', 'S', 0x1A, kPrgSize / 0x4000, kChrSize / 0x2000, 0x01};
    std::memcpy(image.data(), header, sizeof header);
    uint8_t *prg = image.data() + kHeader;
    for (size_t i = 0; i < kPrgSize; ++i)
        prg[i] = uint8_t(i * 13 + (i >> 8) * 7);
    std::memcpy(prg, kReset, sizeof kReset);
    prg[kRtiAddress - 0x8000] = kRti;
    std::memcpy(prg + 0x10, kTitle, sizeof kTitle);
    putLe16(prg + kPrgSize - 6, kRtiAddress);
    putLe16(prg + kPrgSize - 4, 0x8000);
    putLe16(prg + kPrgSize - 2, kRtiAddress);
    uint8_t *chr = prg + kPrgSize;
    for (size_t i = 0; i < kChrSize; ++i)
        chr[i] = uint8_t((i >> 4) ^ (i & 7) * 0x11);
    return image;
}

} // namespace keshsim
