#include "operations/crc32.h"

#include <array>

namespace
{

constexpr uint32_t kPolynomial = 0xEDB88320u;

// Table 0 is the byte-at-a-time table; table k gives the CRC of a byte
// followed by k zero bytes. With them sixteen bytes take one lookup each and
// no step waits on the one before, which is several times faster than one
// table alone.
constexpr int kSlices = 16;
using Tables = std::array<std::array<uint32_t, 256>, kSlices>;

constexpr Tables makeTables()
{
    Tables tables{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int step = 0; step < 8; ++step)
            c = (c & 1) ? (c >> 1) ^ kPolynomial : c >> 1;
        tables[0][i] = c;
    }
    for (int k = 1; k < kSlices; ++k)
        for (int i = 0; i < 256; ++i)
            tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFF];
    return tables;
}

constexpr Tables kTables = makeTables();
static_assert(kTables[0][1] == 0x77073096u && kTables[0][2] == 0xEE0E612Cu && kTables[0][3] == 0x990951BAu);

// Sixteen bytes at once: the register meets the first four.
uint32_t sixteenBytes(uint32_t c, const uint8_t *d)
{
    c ^= d[0] | d[1] << 8 | d[2] << 16 | uint32_t(d[3]) << 24;
    return kTables[15][c & 0xFF] ^ kTables[14][(c >> 8) & 0xFF] ^ kTables[13][(c >> 16) & 0xFF] ^
           kTables[12][c >> 24] ^ kTables[11][d[4]] ^ kTables[10][d[5]] ^ kTables[9][d[6]] ^
           kTables[8][d[7]] ^ kTables[7][d[8]] ^ kTables[6][d[9]] ^ kTables[5][d[10]] ^ kTables[4][d[11]] ^
           kTables[3][d[12]] ^ kTables[2][d[13]] ^ kTables[1][d[14]] ^ kTables[0][d[15]];
}

} // namespace

uint32_t crc32(const uint8_t *data, size_t length)
{
    uint32_t c = 0xFFFFFFFFu;
    for (; length >= kSlices; data += kSlices, length -= kSlices)
        c = sixteenBytes(c, data);
    for (; length > 0; --length)
        c = (c >> 8) ^ kTables[0][(c ^ *data++) & 0xFF];
    return c ^ 0xFFFFFFFFu;
}
