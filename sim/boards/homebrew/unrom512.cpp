#include "sim/boards/homebrew/unrom512.h"

namespace sim
{

namespace
{

constexpr uint32_t chrRamLength = 0x8000;

// A flash chip is only worth having in the self-flashing wiring, so a rewritable board has it.
bool flashableWiring(const InesImage &image, const BoardOptions &options)
{
    if (options.rewritable)
        return true;
    if (image.nes2 && image.submapper != 0)
        return image.submapper == 1 || image.submapper == 3 || image.submapper == 4;
    return image.battery;
}

BoardBase::Traits traitsFor(const InesImage &image, const BoardOptions &options)
{
    BoardBase::Traits traits;
    traits.busConflicts = !flashableWiring(image, options);
    traits.prgDecoder = FlashChip::Decoder::Wide;
    traits.chrRamSize = chrRamLength;
    traits.headerRamInChip = true; // the battery bit names the wiring; there is no PRG-RAM
    traits.fourScreenBitIsVariant = !image.verticalMirroring;
    traits.flashOnCpuWrites = true;
    return traits;
}

} // namespace

Unrom512::Unrom512(const InesImage &image, const BoardOptions &options)
    : BoardBase(image, options, traitsFor(image, options)), flashable(flashableWiring(image, options)),
      nametables(image.nes2 && image.submapper == 3             ? Nametables::HorizontalOrVertical
                 : image.fourScreen && !image.verticalMirroring ? Nametables::OneScreen
                                                                : Nametables::Wired)
{
}

void Unrom512::setLatch(uint8_t value)
{
    latch = value;
    if (nametables == Nametables::OneScreen)
        setMirroring(value & 0x80 ? Mirroring::OneScreenB : Mirroring::OneScreenA);
    else if (nametables == Nametables::HorizontalOrVertical)
        setMirroring(value & 0x80 ? Mirroring::Vertical : Mirroring::Horizontal);
}

void Unrom512::writeRegister(uint16_t address, uint8_t value)
{
    if (!flashable || address >= 0xC000)
        setLatch(value);
    else
        writePrgMemory(prgOffset(address), value);
}

} // namespace sim
