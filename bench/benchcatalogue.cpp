#include "bench/benchcatalogue.h"

#include "operations/crc32.h"

namespace
{
constexpr int kHeaderSize = 16;
}

// An image too short for the cart leaves the catalogue empty: no title, nothing known.
BenchCatalogue::BenchCatalogue(const BenchCart &cart, const std::vector<uint8_t> &image)
{
    if (image.size() < size_t(kHeaderSize + cart.prgSize + cart.chrSize))
        return;
    title_ = QString::fromLatin1(cart.name);
    prgCrc_ = crc32(image.data() + kHeaderSize, size_t(cart.prgSize));
    chrCrc_ = crc32(image.data() + kHeaderSize + cart.prgSize, size_t(cart.chrSize));
}

QString BenchCatalogue::knownDump(uint32_t prgCrc, uint32_t chrCrc) const
{
    return prgCrc == prgCrc_ && chrCrc == chrCrc_ ? title_ : QString();
}
