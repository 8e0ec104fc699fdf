#pragma once
// What the banks of a ROM reading say of the settings it was read with: a
// board always shows one of its own PRG banks at $E000-$FFFF, a chip read
// larger than it is repeats itself, and a wrong board shows few banks many
// times over.
#include <cstddef>
#include <cstdint>

constexpr size_t kPrgBankBytes = 8192;
constexpr size_t kChrBankBytes = 1024;

// True when every byte equals the first (and for no bytes).
bool oneByte(const uint8_t *data, size_t size);

// The smallest power-of-two multiple of unit after which the data repeats
// itself to its end; size when it does not.
size_t period(const uint8_t *data, size_t size, size_t unit);

// True when one of the 8 KiB banks of data equals bank.
bool holdsBank(const uint8_t *data, size_t size, const uint8_t *bank);

// How the blocks of unit bytes of data repeat: the blocks that copy an
// earlier one, and the different blocks, those of one repeated byte (what a
// blank chip or an open bus shows) left out of both.
struct BlockRepeats {
    size_t blocks = 0;
    size_t copies = 0;
    size_t distinct = 0;
};
BlockRepeats blockRepeats(const uint8_t *data, size_t size, size_t unit);
