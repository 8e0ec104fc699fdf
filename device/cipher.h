#pragma once
// The session cipher: Blowfish keyed with 8 bytes of the device's session key.
#include <cstdint>

struct SessionCipherContext {
    uint32_t P[18];
    uint32_t S[4][256];
};
extern SessionCipherContext SessionCipher;

void session_cipher_setup(const uint8_t key[8]);
// Enciphers ceil(n / 8) 8-byte blocks in place, each on its own.
void session_cipher_encrypt(uint8_t *data, int n);
