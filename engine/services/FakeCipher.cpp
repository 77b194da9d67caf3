/*
 * Encrypt and Decrypt share one XOR routine, since XOR undoes itself: 0x41 ^ 0x0F is 0x4E, and
 * 0x4E ^ 0x0F is 0x41 again. The iv plays no part in the result.
 */
#include "engine/services/FakeCipher.h"

#include "engine/core/Log.h"

namespace engine {

std::optional<Bytes> FakeCipher::Encrypt(std::span<const uint8_t> plain, const CipherKey& key,
                                         const CipherIv& iv) {
    return Apply(plain, key);
}

std::optional<Bytes> FakeCipher::Decrypt(std::span<const uint8_t> cipherText, const CipherKey& key,
                                         const CipherIv& iv) {
    return Apply(cipherText, key);
}

std::optional<Bytes> FakeCipher::Apply(std::span<const uint8_t> in, const CipherKey& key) {
    // Counted before the failure check, so Calls includes the failed ones.
    ++calls_;
    if (failing_) {
        Log::Error("Cipher: failing on purpose");
        return std::nullopt;
    }
    Bytes out(in.begin(), in.end());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] ^= key[i % key.size()];
    return out;
}

}  // namespace engine
