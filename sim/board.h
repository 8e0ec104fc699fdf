#pragma once
// A cartridge board as the dumper's connector sees it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sim {

class Board {
public:
    virtual ~Board() = default;

    // Registers to their power-on state; save RAM and flash keep their contents.
    virtual void powerOn() = 0;

    // CPU bus, $4020-$FFFF; 0xFF where nothing answers.
    virtual uint8_t cpuRead(uint16_t address) = 0;
    // A write as the console makes it: the board's registers see it.
    virtual void cpuWrite(uint16_t address, uint8_t value) = 0;
    // A write that reaches the PRG flash chip through the current mapping
    // without touching the registers. Boards without flash ignore it.
    virtual void cpuWriteFlash(uint16_t address, uint8_t value) { (void)address; (void)value; }

    // PPU bus, $0000-$3FFF.
    virtual uint8_t ppuRead(uint16_t address) = 0;
    virtual void ppuWrite(uint16_t address, uint8_t value) = 0;

    // Battery-backed save RAM, empty when the board has none.
    virtual std::vector<uint8_t> &saveRam() = 0;
    virtual bool hasBattery() const = 0;
};

struct BoardOptions {
    bool rewritable = false;        // JEDEC flash in place of mask ROM
    int eraseMilliseconds = 3000;   // how long a sector or chip erase keeps the chip busy
};

// Builds the board an iNES image asks for; on failure returns nullptr and says why in error.
std::unique_ptr<Board> makeBoard(const std::vector<uint8_t> &image, const BoardOptions &options, std::string &error);

} // namespace sim
