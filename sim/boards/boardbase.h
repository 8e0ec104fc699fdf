#pragma once
// What every board here shares: its memories, the CPU/PPU bus decoding around them and the
// banking helpers. A board adds its registers and says which offsets its windows select.
#include "sim/board.h"
#include "sim/boards/boardmemory.h"
#include "sim/ines.h"

namespace sim {

class BoardBase : public Board {
public:
    struct Traits {
        bool ramByDefault = false; // an iNES 1 header implies 8 KiB of PRG-RAM
        bool busConflicts = false; // register writes latch value & ROM byte
        FlashChip::Decoder prgDecoder = FlashChip::Decoder::Narrow;
    };

    void powerOn() final;
    uint8_t cpuRead(uint16_t address) final;
    void cpuWrite(uint16_t address, uint8_t value) final;
    void cpuWriteFlash(uint16_t address, uint8_t value) final;
    uint8_t ppuRead(uint16_t address) final;
    void ppuWrite(uint16_t address, uint8_t value) final;
    std::vector<uint8_t> &saveRam() final { return batteryRam; }
    bool hasBattery() const final { return !batteryRam.empty(); }
    Mirroring mirroring() const final;
    FlashChip *prgFlash() final { return prg.flashChip(); }
    FlashChip *chrFlash() final { return chr.flashChip(); }

protected:
    BoardBase(const InesImage &image, const BoardOptions &options, const Traits &traits);

    // What differs per board. Addresses are $8000-$FFFF for PRG, $0000-$1FFF for CHR.
    virtual void resetRegisters() {}
    virtual void writeRegister(uint16_t address, uint8_t value) = 0;
    virtual uint32_t prgOffset(uint16_t address) const = 0;
    virtual uint32_t chrOffset(uint16_t address) const { return chrWindow(0, 0x2000, address); }
    virtual bool ramReadable() const { return true; }
    virtual bool ramWritable() const { return ramReadable(); }
    virtual uint32_t ramOffset(uint16_t address) const { return address & 0x1FFF; }

    // Offset of address inside a window of windowSize showing bank; negative banks count from the
    // end (-1 = last). Banks past the memory wrap, as undecoded lines do.
    uint32_t prgWindow(int bank, uint32_t windowSize, uint16_t address) const;
    uint32_t chrWindow(int bank, uint32_t windowSize, uint16_t address) const;
    int prgBankCount(uint32_t windowSize) const;

    void setMirroring(Mirroring wiring) { nametableWiring = wiring; }
    uint32_t prgSize() const { return prg.size(); }
    uint32_t ramSize() const { return static_cast<uint32_t>(workRam.size() + batteryRam.size()); }
    bool chrIsRam() const { return chr.kind() == BoardMemory::Kind::Ram; }
    // PPU A12 of the last pattern table access; some boards take bank bits from it.
    bool lastPpuA12() const { return ppuA12; }

private:
    uint8_t &ramByte(uint32_t offset);

    BoardMemory prg;
    BoardMemory chr;
    std::vector<uint8_t> workRam;
    std::vector<uint8_t> batteryRam;
    std::vector<uint8_t> nametableRam; // four-screen boards only
    Mirroring nametableWiring;
    bool busConflicts;
    bool ppuA12 = false;
};

} // namespace sim
