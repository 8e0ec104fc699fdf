#pragma once
// The standard CRC-32 (as in IEEE 802.3 and zlib): cartridge fingerprints,
// database keys and the checksum lines of the log.
#include <cstddef>
#include <cstdint>

uint32_t crc32(const uint8_t *data, size_t length);
