#include "sim/boards/jaleco/jf16.h"

namespace sim
{

namespace
{

BoardBase::Traits traits()
{
    BoardBase::Traits traits;
    traits.busConflicts = true;
    traits.fourScreenBitIsVariant = true;
    return traits;
}

bool holyDiverWiring(const InesImage &image)
{
    return image.nes2 && image.submapper != 0 ? image.submapper == 3 : image.fourScreen;
}

} // namespace

Jf16::Jf16(const InesImage &image, const BoardOptions &options)
    : BoardBase(image, options, traits()), holyDiver(holyDiverWiring(image))
{
}

void Jf16::writeRegister(uint16_t, uint8_t value)
{
    latch = value;
    const bool m = value & 0x08;
    if (holyDiver)
        setMirroring(m ? Mirroring::Vertical : Mirroring::Horizontal);
    else
        setMirroring(m ? Mirroring::OneScreenB : Mirroring::OneScreenA);
}

} // namespace sim
