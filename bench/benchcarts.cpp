#include "bench/benchcarts.h"

#include <algorithm>
#include <iterator>

namespace
{

constexpr int kHeaderSize = 16;
constexpr int kPrgBank = 0x4000;
constexpr int kBankTableAt = 0x100;

uint8_t patternByte(int offset, bool chr)
{
    const int block = offset / 1024;
    return static_cast<uint8_t>(offset * 7 + block * 0x25 + (block >> 8) * 0x51 + (chr ? 0x80 : 0));
}

} // namespace

// Least round trips, one per bank window:
// - NROM 32+8 KiB: the PRG and the CHR.
// - MMC1 (SUROM) 512 KiB: 16 windows of 32 KiB.
// - UxROM 256 KiB: 15 windows of 16 KiB, the last one read with the fixed bank.
// - CNROM 32+32 KiB: the PRG and four CHR banks.
// - MMC3 512+256 KiB: 30 PRG windows of 16 KiB and a last one of 32 KiB with
//   the two fixed banks; 32 CHR windows of 8 KiB.
// - AxROM 256 KiB: 8 windows of 32 KiB.
const std::vector<BenchCart> &benchCarts()
{
    static const char *const busConflicts = "bus conflicts: a bank number is written where the ROM holds it, "
                                            "so the ROM is read to find the place";
    static const std::vector<BenchCart> carts = {
        {"nrom", "NROM", 0, 0x8000, 0x2000, 2, true, ""},
        {"mmc1", "MMC1 (SUROM)", 1, 0x80000, 0, 16, true,
         "a register takes 5 serial writes and a command at most 8: the first window (mode, outer bank, "
         "bank) and the one at 256 KiB (outer bank, bank) need a second command"},
        {"uxrom", "UxROM", 2, 0x40000, 0, 15, false, busConflicts},
        {"cnrom", "CNROM", 3, 0x8000, 0x8000, 5, false, busConflicts},
        {"mmc3", "MMC3", 4, 0x80000, 0x40000, 63, true, ""},
        {"axrom", "AxROM", 7, 0x40000, 0, 8, false, busConflicts},
    };
    return carts;
}

const BenchCart &verificationCart()
{
    const std::vector<BenchCart> &carts = benchCarts();
    return *std::find_if(carts.begin(), carts.end(), [](const BenchCart &cart) { return cart.mapper == 4; });
}

const BenchCart &memoryCart()
{
    static const BenchCart cart{"memory", "UxROM", 2, 0x200000, 0x2000, 0, false, ""};
    return cart;
}

std::vector<uint8_t> makeBenchImage(const BenchCart &cart)
{
    std::vector<uint8_t> image(kHeaderSize + static_cast<size_t>(cart.prgSize + cart.chrSize));
    const uint8_t header[] = {'N',
                              'E',
                              'S',
                              0x1A,
                              static_cast<uint8_t>(cart.prgSize / kPrgBank),
                              static_cast<uint8_t>(cart.chrSize / 0x2000),
                              static_cast<uint8_t>((cart.mapper & 0x0F) << 4 | 0x01),
                              static_cast<uint8_t>(cart.mapper & 0xF0)};
    std::copy(std::begin(header), std::end(header), image.begin());
    uint8_t *prg = image.data() + kHeaderSize;
    for (int i = 0; i < cart.prgSize; ++i)
        prg[i] = patternByte(i, false);
    for (int bank = 0; bank < cart.prgSize; bank += kPrgBank)
        for (int n = 0; n < 256; ++n)
            prg[bank + kBankTableAt + n] = static_cast<uint8_t>(n);
    uint8_t *chr = prg + cart.prgSize;
    for (int i = 0; i < cart.chrSize; ++i)
        chr[i] = patternByte(i, true);
    return image;
}

QString imageFileName(const BenchCart &cart)
{
    return QString::fromLatin1(cart.name) + QStringLiteral(".nes");
}
