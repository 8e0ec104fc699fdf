#include "sim/boards/boardbase.h"

#include <algorithm>

namespace sim {

namespace {

constexpr uint32_t defaultRamSize = 0x2000;
constexpr uint32_t defaultChrRamSize = 0x2000;

BoardMemory makePrg(const InesImage &image, const BoardOptions &options, FlashChip::Decoder decoder)
{
    if (!options.rewritable)
        return BoardMemory::rom(image.prg);
    FlashChip::Timing timing;
    timing.erase = std::chrono::milliseconds(std::max(0, options.eraseMilliseconds));
    return BoardMemory::flash(std::make_unique<FlashChip>(image.prg, decoder, timing));
}

// CHR flash sits behind 8K or 1K PPU windows, so its decoder only sees A10-A0.
BoardMemory makeChr(const InesImage &image, const BoardOptions &options)
{
    if (image.chr.empty()) {
        const int size = image.chrRamSize + image.chrNvramSize;
        return BoardMemory::ram(size > 0 ? static_cast<uint32_t>(size) : defaultChrRamSize);
    }
    if (!options.rewritable)
        return BoardMemory::rom(image.chr);
    FlashChip::Timing timing;
    timing.erase = std::chrono::milliseconds(std::max(0, options.eraseMilliseconds));
    return BoardMemory::flash(std::make_unique<FlashChip>(image.chr, FlashChip::Decoder::Narrow, timing));
}

int windowBank(int bank, int count)
{
    return ((bank % count) + count) % count;
}

} // namespace

BoardBase::BoardBase(const InesImage &image, const BoardOptions &options, const Traits &traits)
    : prg(makePrg(image, options, traits.prgDecoder)), chr(makeChr(image, options)),
      nametableWiring(image.verticalMirroring ? Mirroring::Vertical : Mirroring::Horizontal),
      busConflicts(traits.busConflicts)
{
    if (image.nes2) {
        workRam.assign(static_cast<size_t>(image.prgRamSize), 0x00);
        batteryRam.assign(static_cast<size_t>(image.prgNvramSize), 0x00);
    } else if (image.battery) {
        batteryRam.assign(defaultRamSize, 0x00);
    } else if (traits.ramByDefault) {
        workRam.assign(defaultRamSize, 0x00);
    }
    if (image.fourScreen)
        nametableRam.assign(0x1000, 0x00);
}

void BoardBase::powerOn()
{
    for (FlashChip *chip : {prg.flashChip(), chr.flashChip()})
        if (chip)
            chip->resetCommandState();
    ppuA12 = false;
    resetRegisters();
}

Mirroring BoardBase::mirroring() const
{
    return nametableRam.empty() ? nametableWiring : Mirroring::FourScreen;
}

int BoardBase::prgBankCount(uint32_t windowSize) const
{
    return static_cast<int>(std::max<uint32_t>(1, prg.size() / windowSize));
}

uint32_t BoardBase::prgWindow(int bank, uint32_t windowSize, uint16_t address) const
{
    return static_cast<uint32_t>(windowBank(bank, prgBankCount(windowSize))) * windowSize +
           (address & (windowSize - 1));
}

uint32_t BoardBase::chrWindow(int bank, uint32_t windowSize, uint16_t address) const
{
    const int count = static_cast<int>(std::max<uint32_t>(1, chr.size() / windowSize));
    return static_cast<uint32_t>(windowBank(bank, count)) * windowSize + (address & (windowSize - 1));
}

uint8_t &BoardBase::ramByte(uint32_t offset)
{
    offset %= ramSize();
    return offset < workRam.size() ? workRam[offset] : batteryRam[offset - workRam.size()];
}

// The cartridge answers from $4020 up; below that the bus belongs to the console.
uint8_t BoardBase::cpuRead(uint16_t address)
{
    if (address >= 0x8000)
        return prg.read(prgOffset(address));
    if (address >= 0x6000 && ramSize() > 0 && ramReadable())
        return ramByte(ramOffset(address));
    return 0xFF;
}

void BoardBase::cpuWrite(uint16_t address, uint8_t value)
{
    if (address >= 0x8000) {
        writeRegister(address, busConflicts ? value & prg.read(prgOffset(address)) : value);
        return;
    }
    if (address >= 0x6000 && ramSize() > 0 && ramWritable())
        ramByte(ramOffset(address)) = value;
}

void BoardBase::cpuWriteFlash(uint16_t address, uint8_t value)
{
    if (address >= 0x8000 && prg.kind() == BoardMemory::Kind::Flash)
        prg.write(prgOffset(address), value);
}

// Pattern tables come from CHR; nametables only from a four-screen board's own RAM, since CIRAM
// sits in the console; palettes never reach the cartridge.
uint8_t BoardBase::ppuRead(uint16_t address)
{
    address &= 0x3FFF;
    if (address < 0x2000) {
        ppuA12 = address & 0x1000;
        return chr.read(chrOffset(address));
    }
    if (address < 0x3F00 && !nametableRam.empty())
        return nametableRam[address & 0x0FFF];
    return 0xFF;
}

void BoardBase::ppuWrite(uint16_t address, uint8_t value)
{
    address &= 0x3FFF;
    if (address < 0x2000) {
        ppuA12 = address & 0x1000;
        chr.write(chrOffset(address), value);
    } else if (address < 0x3F00 && !nametableRam.empty()) {
        nametableRam[address & 0x0FFF] = value;
    }
}

} // namespace sim
