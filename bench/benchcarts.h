#pragma once
// The cartridges the benchmarks dump: one large board per shipped mapper
// script (two for mapper 34, BNROM and NINA-001), and the images they are
// made from.
#include <QString>

#include <cstdint>
#include <vector>

struct BenchCart {
    const char *name; // file and drive name
    const char *board;
    int mapper;
    int prgSize;
    int chrSize; // 0: CHR RAM
    // One round trip per bank window: the register writes and the read of a
    // window in one (see benchcarts.cpp).
    int leastRoundTrips;
    bool channelRatio;      // one of the dumps whose channel ratio is measured
    const char *aboveLeast; // what makes a dump of this board need more
    // CHR that the board always replaces by its RAM: the dump holds $FF there.
    int unreadableChrAt = 0;
    int unreadableChrLength = 0;
};

const std::vector<BenchCart> &benchCarts();
// The cartridge whose verified dumps are timed: the largest, MMC3 512+256 KiB.
const BenchCart &verificationCart();
// The cartridge for the peak-memory dump: 2 MiB of PRG, 8 KiB of CHR read over and over.
const BenchCart &memoryCart();
constexpr int kMemoryChrSize = 0x100000;

// An iNES image whose every 8 KiB PRG bank holds the bytes 0..255 at $x100,
// so that boards with bus conflicts find a safe place for any bank number in
// any bank they show, and whose other bytes tell banks apart.
std::vector<uint8_t> makeBenchImage(const BenchCart &cart);

QString imageFileName(const BenchCart &cart);
