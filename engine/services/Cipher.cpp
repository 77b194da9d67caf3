/*
 * Lets whatever cipher a derived class provides work on whole files, encrypting in memory before
 * writing and reading everything before decrypting.
 */
#include "engine/services/Cipher.h"

#include <string_view>

#include "engine/storage/AtomicFile.h"

namespace engine {

bool Cipher::EncryptToFile(std::span<const uint8_t> plain, const std::string& path, const CipherKey& key,
                           const CipherIv& iv) {
    // Encrypt and Decrypt log their own failure; one line per failure is enough.
    auto sealed = Encrypt(plain, key, iv);
    // Returning before the write leaves a file already at the path as it was when encryption
    // fails.
    if (!sealed) return false;
    std::string_view bytes(reinterpret_cast<const char*>(sealed->data()), sealed->size());
    return AtomicFile::Write(path, bytes);
}

std::optional<Bytes> Cipher::DecryptFile(const std::string& path, const CipherKey& key, const CipherIv& iv) {
    std::string content;
    if (!AtomicFile::Read(path, content)) return std::nullopt;
    auto data = reinterpret_cast<const uint8_t*>(content.data());
    return Decrypt(std::span<const uint8_t>(data, content.size()), key, iv);
}

}  // namespace engine
