#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

using CipherKey = std::array<uint8_t, 16>;
using CipherIv = std::array<uint8_t, 16>;
using Bytes = std::vector<uint8_t>;

// AES-128-CBC with PKCS#7 padding. A failure (bad padding, wrong length, unreadable file) gives none and one
// log line; keys never reach the log.
class Cipher {
  public:
    virtual ~Cipher() = default;

    virtual std::optional<Bytes> Encrypt(std::span<const uint8_t> plain, const CipherKey& key,
                                         const CipherIv& iv) = 0;
    virtual std::optional<Bytes> Decrypt(std::span<const uint8_t> cipherText, const CipherKey& key,
                                         const CipherIv& iv) = 0;

    // The whole file is one cipher stream; the output file is written atomically.
    bool EncryptToFile(std::span<const uint8_t> plain, const std::string& path, const CipherKey& key,
                       const CipherIv& iv);
    std::optional<Bytes> DecryptFile(const std::string& path, const CipherKey& key, const CipherIv& iv);
};

}  // namespace engine
