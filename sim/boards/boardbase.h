#pragma once
// What every board here shares: its memories, the CPU/PPU bus decoding around them and the
// banking helpers. A board adds its registers and says which offsets its windows select, either
// by filling the slot tables from remap() (four 8K PRG slots, eight 1K CHR slots, set a window of
// any size at a time with mapPrg/mapChr) or by computing offsets itself.
#include "sim/board.h"
#include "sim/boards/boardmemory.h"
#include "sim/ines.h"

#include <array>

namespace sim
{

class BoardBase : public Board
{
  public:
    struct Traits {
        bool ramByDefault = false; // an iNES 1 header implies 8 KiB of PRG-RAM
        bool busConflicts = false; // register writes latch value & ROM byte
        FlashChip::Decoder prgDecoder = FlashChip::Decoder::Narrow;
        uint32_t chrRamSize = 0x2000; // CHR RAM where the image has no CHR ROM and does not say
        uint32_t extraChrRam = 0;     // CHR RAM beside CHR ROM, reached with chrRamOffset()
        uint32_t chipRamSize = 0;     // RAM inside the mapper chip, kept by the battery if any
        // The header's PRG-RAM, NVRAM and battery describe the chip memory above (or a serial
        // EEPROM) rather than RAM at $6000.
        bool headerRamInChip = false;
        bool chipMemoryNonVolatile = false;  // an EEPROM keeps its contents without a battery
        bool fourScreenBitIsVariant = false; // the header's four-screen bit names a board variant
        // The flash /WE follows CPU R/W (self-flashing boards): the device's flash writes are
        // plain CPU writes, and writeRegister() passes what reaches the chip on to writePrgMemory().
        bool flashOnCpuWrites = false;
    };

    void powerOn() final;
    void deviceInit() final;
    uint8_t cpuRead(uint16_t address) final;
    void cpuWrite(uint16_t address, uint8_t value) final;
    void cpuWriteFlash(uint16_t address, uint8_t value) final;
    uint8_t ppuRead(uint16_t address) final;
    void ppuWrite(uint16_t address, uint8_t value) final;
    std::vector<uint8_t> &saveRam() final { return batteryRam; }
    bool hasBattery() const final { return !batteryRam.empty(); }
    Mirroring mirroring() const override;
    FlashChip *prgFlash() final { return prg.flashChip(); }
    FlashChip *chrFlash() final { return chr.flashChip(); }

  protected:
    BoardBase(const InesImage &image, const BoardOptions &options, const Traits &traits);

    // What differs per board. Addresses are $8000-$FFFF for PRG, $0000-$1FFF for CHR.
    // resetRegisters() runs on power-on and on the dumper's init; during the init, fromDeviceInit()
    // is true and a board keeps what only the console's reset clears.
    virtual void resetRegisters() {}
    bool fromDeviceInit() const { return deviceInit_; }
    virtual void writeRegister(uint16_t address, uint8_t value) = 0;
    // Fills the slot tables from the registers; runs after every register write and PPU fetch.
    virtual void remap() {}
    virtual uint32_t prgOffset(uint16_t address) const
    {
        return prgSlots[(address >> 13) & 3] + (address & 0x1FFF);
    }
    virtual uint32_t chrOffset(uint16_t address) const
    {
        return chrSlots[(address >> 10) & 7] + (address & 0x3FF);
    }
    // Registers in $4020-$7FFF. A read returns true where the board drives the bus; a write is
    // seen before the PRG-RAM takes it (some boards decode registers on top of their RAM).
    virtual bool readLow(uint16_t /*address*/, uint8_t & /*value*/) { return false; }
    virtual void writeLow(uint16_t /*address*/, uint8_t /*value*/) {}
    // A pattern table read the board may react to after it (MMC2/MMC4 latches).
    virtual void ppuFetched(uint16_t /*address*/) {}
    // A pattern table write the board may react to after it (registers written through the PPU).
    virtual void ppuWritten(uint16_t /*address*/, uint8_t /*value*/) {}
    // Nametable bytes that the cartridge drives ($2000-$2FFF); true where it does.
    virtual bool readNametable(uint16_t /*address*/, uint8_t & /*value*/) { return false; }
    virtual bool writeNametable(uint16_t /*address*/, uint8_t /*value*/) { return false; }
    virtual bool ramReadable() const { return true; }
    virtual bool ramWritable() const { return ramReadable(); }
    virtual uint32_t ramOffset(uint16_t address) const { return address & 0x1FFF; }

    // Offset of address inside a window of windowSize showing bank; negative banks count from the
    // end (-1 = last). Banks past the memory wrap, as undecoded lines do.
    uint32_t prgWindow(int bank, uint32_t windowSize, uint16_t address) const;
    uint32_t chrWindow(int bank, uint32_t windowSize, uint16_t address) const;
    int prgBankCount(uint32_t windowSize) const;
    int chrBankCount(uint32_t windowSize) const;
    // Slot tables: the window of windowSize (8K, 16K or 32K; 1K to 8K) at address shows bank.
    void mapPrg(uint16_t address, uint32_t windowSize, int bank);
    void mapChr(uint16_t address, uint32_t windowSize, int bank);
    // The 8K layout of MMC3-like chips: first at $8000 and the second-last bank at $C000 (the other
    // way round when swapped), second at $A000, the last bank at $E000.
    void mapPrgWithSwap(int first, int second, bool swapped);
    // Two 2K CHR banks (counted in 2K) at $0000 / $0800 and four 1K banks at $1000-$1C00; swapped
    // puts the 2K banks at $1000 and the 1K banks at $0000.
    void mapChr2k1k(bool swapped, int first2k, int second2k, const std::array<int, 4> &oneK);
    // Eight 1K CHR banks for $0000-$1C00.
    template <class Banks> void mapChr1k(const Banks &banks)
    {
        for (int i = 0; i < 8; ++i)
            mapChr(static_cast<uint16_t>(i * 0x400), 0x400, banks[static_cast<size_t>(i)]);
    }
    // An offset that chrOffset returns for the CHR RAM beside CHR ROM; where the board has none,
    // reads there give $FF and writes go nowhere.
    static uint32_t chrRamOffset(uint32_t offset) { return offset | extraChrFlag; }
    static bool isChrRamOffset(uint32_t offset) { return offset & extraChrFlag; }
    uint8_t chrRomByte(uint32_t offset) { return chr.read(offset); }
    // CHR at an offset chrOffset could return (ROM, RAM or the RAM beside the ROM).
    uint8_t chrByte(uint32_t offset);
    void writeChrByte(uint32_t offset, uint8_t value);
    uint8_t prgByte(uint32_t offset) { return prg.read(offset); }
    // A write that reaches the PRG memory itself: a flash chip takes it as a command cycle.
    void writePrgMemory(uint32_t offset, uint8_t value) { prg.write(offset, value); }

    void setMirroring(Mirroring wiring) { nametableWiring = wiring; }
    uint32_t prgSize() const { return prg.size(); }
    uint32_t ramSize() const
    {
        return static_cast<uint32_t>(workRam.size() + batteryRam.size()) - chipRamInBattery;
    }
    // The part of the PRG-RAM that the battery keeps starts here (work RAM comes first).
    uint32_t batteryRamStart() const { return static_cast<uint32_t>(workRam.size()); }
    uint8_t &chipRam(uint32_t offset);
    bool chrIsRam() const { return chr.kind() == BoardMemory::Kind::Ram; }
    // PPU A12 of the last pattern table access; some boards take bank bits from it.
    bool lastPpuA12() const { return ppuA12; }

  private:
    static constexpr uint32_t extraChrFlag = 0x80000000u;

    void assignPrgRam(const InesImage &image, bool ramByDefault);
    uint8_t &ramByte(uint32_t offset);
    BoardMemory &chrFor(uint32_t &offset);

    BoardMemory prg;
    BoardMemory chr;
    BoardMemory extraChr;
    uint32_t prgSlots[4] = {};
    uint32_t chrSlots[8] = {};
    std::vector<uint8_t> workRam;
    std::vector<uint8_t> batteryRam; // battery PRG-RAM, then the chip RAM when it has a battery
    std::vector<uint8_t> plainChipRam;
    uint32_t chipRamBytes = 0;
    uint32_t chipRamInBattery = 0;
    std::vector<uint8_t> nametableRam; // four-screen boards only
    Mirroring nametableWiring;
    bool busConflicts;
    bool flashOnCpuWrites;
    bool ppuA12 = false;
    bool deviceInit_ = false;
};

} // namespace sim
