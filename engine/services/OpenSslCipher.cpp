/*
 * Enciphers and deciphers whole buffers with AES-128 in CBC mode through OpenSSL's EVP calls. Both
 * public methods go through Crypt, which checks the input size, runs one context from init to
 * final and returns the output. A failure is logged and comes back as nullopt, and nothing is kept
 * between calls.
 */
#include "engine/services/OpenSslCipher.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr size_t kBlock = 16;

// Empties OpenSSL's per-thread error queue into one log line, so old codes do not turn up in the
// message of a later failure.
void LogFailure(const char* what) {
    std::string message = std::string("Cipher: ") + what + " failed";
    while (unsigned long code = ERR_get_error()) {
        char text[256];
        ERR_error_string_n(code, text, sizeof text);
        message += "; ";
        message += text;
    }
    ERR_clear_error();
    Log::Error(message);
}

std::optional<Bytes> Crypt(bool encrypt, std::span<const uint8_t> in, const CipherKey& key,
                           const CipherIv& iv) {
    const char* what = encrypt ? "encipher" : "decipher";
    // EVP takes the length as an int, and the output can be a block longer than the input, so both
    // must fit.
    if (in.size() > size_t(INT_MAX) - kBlock) {
        Log::Error(std::string("Cipher: input too large to ") + what);
        return std::nullopt;
    }
    if (!encrypt && (in.empty() || in.size() % kBlock != 0)) {
        Log::Error("Cipher: decipher failed; input of " + std::to_string(in.size()) +
                   " bytes is not a whole number of blocks");
        return std::nullopt;
    }
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex2(ctx.get(), EVP_aes_128_cbc(), key.data(), iv.data(), encrypt ? 1 : 0,
                                   nullptr) != 1) {
        LogFailure(what);
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes when enciphering: 16 bytes in give 32 out, and 20 also give 32.
    // The spare block covers the worst case.
    Bytes out(in.size() + kBlock);
    int n1 = 0, n2 = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n1, in.data(), int(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + n1, &n2) != 1) {
        LogFailure(what);
        return std::nullopt;
    }
    // Deciphering strips the padding, so the real length is known only after the final call.
    out.resize(size_t(n1 + n2));
    return out;
}

}  // namespace

std::optional<Bytes> OpenSslCipher::Encrypt(std::span<const uint8_t> plain, const CipherKey& key,
                                            const CipherIv& iv) {
    return Crypt(true, plain, key, iv);
}

std::optional<Bytes> OpenSslCipher::Decrypt(std::span<const uint8_t> cipherText, const CipherKey& key,
                                            const CipherIv& iv) {
    return Crypt(false, cipherText, key, iv);
}

}  // namespace engine
