#pragma once
// The session key the dumper hands out: 16 random bytes, of which the first 8
// key the Blowfish decipher for flash program chunks and scramble firmware
// payloads.
#include <openssl/blowfish.h>

#include <array>
#include <cstdint>
#include <random>

namespace sim
{

class SessionKey
{
  public:
    static constexpr size_t kSize = 16;

    // Starts with a key of zero bytes, as after power-up.
    SessionKey();

    void renew();
    const std::array<uint8_t, kSize> &bytes() const { return bytes_; }
    // Deciphers one 8-byte block in place; the halves are little-endian
    // (L = bytes 0..3, R = bytes 4..7).
    void decipher(uint8_t *block) const;

  private:
    void rekey();

    std::array<uint8_t, kSize> bytes_{};
    BF_KEY cipher_;
    std::mt19937_64 random_;
};

} // namespace sim
