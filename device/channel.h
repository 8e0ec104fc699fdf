#pragma once
// The command sector channel: CMD.CMD, V-DRIVER.DMP and DUMP.ROM on the
// device's drive, and the plain file helpers for the user's own files.
#include <cstdint>
#include <mutex>

constexpr int kSectorSize = 512;

// CRC-16/XMODEM over n bytes.
uint16_t sector_crc(const uint8_t *data, int n);

// Stamps 'Z' and the CRC into every sector and writes them as one command.
// Returns the bytes written, 0 on failure.
int send_sectors(uint8_t *sectors, int byte_count);

int read_unbuffered(const char *path, uint8_t *dest, int n, uint32_t offset);
int read_reply(uint32_t offset, uint8_t *dest, int n);
int read_dump(uint32_t offset, uint8_t *dest, int n);

int read_file_at(const char *path, uint8_t *dest, int n, int64_t offset);
int write_file_whole(const char *path, const uint8_t *data, int n);
// Replaces the user's file at path with n bytes, whole or not at all (the old
// file stays as it was on any failure). Returns 1, or 0 with the system's
// error code in *error.
int replace_file(const char *path, const uint8_t *data, int n, int *error);
// Size of a user's file in bytes, -1 when it cannot be examined.
int64_t file_size(const char *path);

// Held around every send and every read, and by the callers of a command and
// its reply for the whole exchange, so that exchanges of different threads
// (a firmware update and a cartridge operation) never interleave.
std::recursive_mutex &device_exchange_lock();
