#pragma once

#include "engine/services/Cipher.h"

namespace engine {

// A test cipher: XORs every byte with the key (cycled) and remembers how often it ran. When failing, every
// call gives none.
class FakeCipher : public Cipher {
  public:
    std::optional<Bytes> Encrypt(std::span<const uint8_t> plain, const CipherKey& key,
                                 const CipherIv& iv) override;
    std::optional<Bytes> Decrypt(std::span<const uint8_t> cipherText, const CipherKey& key,
                                 const CipherIv& iv) override;

    void SetFailing(bool failing) { failing_ = failing; }
    int Calls() const { return calls_; }

  private:
    std::optional<Bytes> Apply(std::span<const uint8_t> in, const CipherKey& key);

    bool failing_ = false;
    int calls_ = 0;
};

}  // namespace engine
