#pragma once
// A small cartridge to try the dumper with when no image is at hand: NROM,
// 32 KiB PRG and 8 KiB CHR, with a program that only waits, a title string
// and patterned tiles.
#include <cstdint>
#include <vector>

namespace keshsim
{

std::vector<uint8_t> makeSampleImage();

} // namespace keshsim
