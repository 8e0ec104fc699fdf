#pragma once
// The checks of a flash run that do not depend on the board: whether a chip
// answered as flash in its ID mode, and the wait for an erase to finish.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

// What a script's cpu_id or ppu_id found: the two ID-mode bytes, then the two
// bytes the same place holds in read mode.
struct FlashId {
    int manufacturer = -1;
    int device = -1;
    int read0 = -1;
    int read1 = -1;
};

// The ID bytes differ from what the array holds there: some flash answered.
bool answersInIdMode(const FlashId &id);
// A part we know how to program, whose ID differs from what the array holds
// there: mask ROM and RAM ignore the ID command and read the same both ways.
bool answersAsFlash(const FlashId &id);
// The bytes the part holds, 0 for a part we do not know.
int flashCapacity(const FlashId &id);
// A device whose replies are dead hands over a key of one repeated byte
// (zeros); data enciphered with it would be written as garbage.
bool liveSessionKey(const uint8_t *key, int n);

// A data line that reads one level in every byte a chip shows, its ID bytes
// included; line -1 when each line was seen at both levels, or when the bytes
// cannot tell.
struct StuckLine {
    int line = -1;
    int level = 0;
};
StuckLine stuckDataLine(const std::vector<uint8_t> &shown, const FlashId &id);

enum class EraseWait { Done, Cancelled, DeviceGone, TimedOut };
using BusRead = int (*)(uint32_t address, uint8_t *dest, int n);

// Polls address once per pass until two successive reads give 0xFF (the chip
// finished: DQ7 set, DQ6 no longer toggling), the user cancels, a read fails
// (the device is gone) or the limit passes.
EraseWait waitForErase(const std::atomic<int> &cancelFlag, BusRead read, uint32_t address);

// One pass of the wait: 1000 ms unless a test shortens it.
void setEraseWaitPass(std::chrono::milliseconds pass);
std::chrono::milliseconds eraseWaitPass();

// The longest an erase may take. The slowest parts the scripts flash, AMD-style
// 512 KiB chips, may take up to 15 s for each of their eight 64 KiB sectors by
// their data sheets: 120 s in all (SST parts finish a chip erase in 100 ms).
void setEraseWaitLimit(std::chrono::milliseconds limit);
std::chrono::milliseconds eraseWaitLimit();
