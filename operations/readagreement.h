#pragma once
// Reads of the same cartridge compared block by block: a block counts once
// two reads agree on it, and the result takes each block from such a pair.
#include <QString>

#include <cstdint>
#include <vector>

struct BufferRegion {
    QString name; // how the log names the region: PRG, CHR, save memory
    int offset;   // in the buffer
    int length;
};

class ReadAgreement
{
  public:
    static constexpr int kBlockSize = 1024;

    explicit ReadAgreement(const std::vector<BufferRegion> &regions);

    void add(const std::vector<uint8_t> &read);
    int reads() const { return int(readsSoFar.size()); }
    bool complete() const;
    // The first read with every agreed block put in place.
    std::vector<uint8_t> agreed() const;
    // The ranges on which no two reads agree, as region-relative addresses.
    QString disagreements() const;
    // For each block, regions in order, whether two reads agree on it.
    std::vector<bool> agreedBlocks() const;

  private:
    struct Block {
        size_t region;
        int offset; // in the buffer
        int length;
        int agreedRead = -1;
    };

    bool same(const Block &block, size_t a, size_t b) const;

    std::vector<BufferRegion> regions;
    std::vector<Block> blocks;
    std::vector<std::vector<uint8_t>> readsSoFar;
};
