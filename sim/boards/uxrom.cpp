/*
 * Turns bus conflicts on for every submapper but 1; banking is in the header.
 */
#include "sim/boards/uxrom.h"

namespace sim
{

Uxrom::Uxrom(const InesImage &image, const BoardOptions &options, bool fixedFirst)
    : BoardBase(image, options, {false, image.submapper != 1, FlashChip::Decoder::Narrow}),
      fixedFirst(fixedFirst)
{
}

} // namespace sim
