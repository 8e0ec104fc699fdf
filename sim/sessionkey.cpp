// The low-level Blowfish calls are what we need: one raw block, our own byte order.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "sim/sessionkey.h"

namespace sim
{
namespace
{

constexpr int kCipherKeyBytes = 8;

BF_LONG le32(const uint8_t *at)
{
    return static_cast<BF_LONG>(at[0] | at[1] << 8 | at[2] << 16 | uint32_t(at[3]) << 24);
}

void putLe32(uint8_t *at, BF_LONG value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (8 * i));
}

} // namespace

SessionKey::SessionKey() : random_(std::random_device{}())
{
    rekey();
}

void SessionKey::renew()
{
    for (size_t i = 0; i < kSize; i += 8) {
        const uint64_t word = random_();
        for (size_t j = 0; j < 8; ++j)
            bytes_[i + j] = uint8_t(word >> (8 * j));
    }
    rekey();
}

void SessionKey::decipher(uint8_t *block) const
{
    BF_LONG halves[2] = {le32(block), le32(block + 4)};
    BF_decrypt(halves, &cipher_);
    putLe32(block, halves[0]);
    putLe32(block + 4, halves[1]);
}

void SessionKey::rekey()
{
    BF_set_key(&cipher_, kCipherKeyBytes, bytes_.data());
}

} // namespace sim
