#include "operations/readagreement.h"

#include <QStringList>

#include <algorithm>

namespace
{

QString hex(int value)
{
    return QString::number(value, 16).toUpper().rightJustified(5, QLatin1Char('0'));
}

} // namespace

ReadAgreement::ReadAgreement(const std::vector<BufferRegion> &regions) : regions(regions)
{
    for (size_t r = 0; r < regions.size(); ++r)
        for (int at = 0; at < regions[r].length; at += kBlockSize)
            blocks.push_back({r, regions[r].offset + at, std::min(kBlockSize, regions[r].length - at)});
}

bool ReadAgreement::same(const Block &block, size_t a, size_t b) const
{
    const auto first = readsSoFar[a].begin() + block.offset;
    return std::equal(first, first + block.length, readsSoFar[b].begin() + block.offset);
}

void ReadAgreement::add(const std::vector<uint8_t> &read)
{
    readsSoFar.push_back(read);
    const size_t latest = readsSoFar.size() - 1;
    for (Block &block : blocks)
        for (size_t earlier = 0; block.agreedRead < 0 && earlier < latest; ++earlier)
            if (same(block, earlier, latest))
                block.agreedRead = int(latest);
}

bool ReadAgreement::complete() const
{
    return !readsSoFar.empty() && std::all_of(blocks.begin(), blocks.end(),
                                              [](const Block &block) { return block.agreedRead >= 0; });
}

std::vector<uint8_t> ReadAgreement::agreed() const
{
    if (readsSoFar.empty())
        return {};
    std::vector<uint8_t> result = readsSoFar.front();
    for (const Block &block : blocks)
        if (block.agreedRead >= 0) {
            const auto from = readsSoFar[size_t(block.agreedRead)].begin() + block.offset;
            std::copy(from, from + block.length, result.begin() + block.offset);
        }
    return result;
}

QString ReadAgreement::disagreements() const
{
    QStringList ranges;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].agreedRead >= 0)
            continue;
        size_t last = i;
        while (last + 1 < blocks.size() && blocks[last + 1].agreedRead < 0 &&
               blocks[last + 1].region == blocks[i].region)
            ++last;
        const BufferRegion &region = regions[blocks[i].region];
        const int begin = blocks[i].offset - region.offset;
        const int end = blocks[last].offset + blocks[last].length - 1 - region.offset;
        ranges << QStringLiteral("%1 $%2-$%3").arg(region.name, hex(begin), hex(end));
        i = last;
    }
    return ranges.join(QStringLiteral(", "));
}

std::vector<bool> ReadAgreement::agreedBlocks() const
{
    std::vector<bool> agreed;
    for (const Block &block : blocks)
        agreed.push_back(block.agreedRead >= 0);
    return agreed;
}
