#pragma once
// Register experiments of a few exchanges that tell board families apart
// without reading a whole cartridge. They write only registers, never a flash
// command sequence; a byte of $6000-$7FFF that one of them writes is read
// first and put back at once.
#include <cstdint>
#include <vector>

class BoardProbe
{
  public:
    // Of two boards whose readings of this cartridge look alike, the mapper
    // the cartridge answers as; -1 when the pair has no experiment or it
    // cannot tell.
    static int tellApart(int mapper, int other);
};
