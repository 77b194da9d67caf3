/*
 * Declares the AES cipher built on OpenSSL. Key and IV come with each call and the class adds no
 * fields of its own.
 */
#pragma once

#include "engine/services/Cipher.h"

namespace engine {

// The desktop cipher: OpenSSL's EVP interface.
class OpenSslCipher : public Cipher {
  public:
    std::optional<Bytes> Encrypt(std::span<const uint8_t> plain, const CipherKey& key,
                                 const CipherIv& iv) override;
    std::optional<Bytes> Decrypt(std::span<const uint8_t> cipherText, const CipherKey& key,
                                 const CipherIv& iv) override;
};

}  // namespace engine
