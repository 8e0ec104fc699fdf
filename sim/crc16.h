#pragma once
// CRC-16/XMODEM: polynomial 0x1021, initial value 0, no reflection, no final XOR.
#include <cstddef>
#include <cstdint>

namespace sim
{

uint16_t crc16(const uint8_t *data, size_t n);

} // namespace sim
