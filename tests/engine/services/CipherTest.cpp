/*
 * Holds OpenSslCipher to AES-128 in CBC mode with padding, both in memory and through files. Fixed
 * answers and the openssl command check the bytes against an outside reference, while a larger
 * file checks the round trip. Bad input has to give an empty result and one error line in the log.
 * The tests share one key and one IV, each written down as bytes and again as hex text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/OpenSslCipher.h"
#include "engine/storage/StorageTempFolder.h"

namespace {

using engine::Bytes;
using engine::CipherIv;
using engine::CipherKey;

// kKeyHex and kIvHex below spell these same bytes, so change each pair together. The hex forms go
// to the openssl command, and the key's is also searched for in the log.
const CipherKey kKey{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
const CipherIv kIv{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
const char* kKeyHex = "000102030405060708090a0b0c0d0e0f";
const char* kIvHex = "0f0e0d0c0b0a09080706050403020100";

std::string Hex(const Bytes& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        // High half first: 165 gives digits[10] and digits[5], so "a5". The digits are lowercase
        // because the expected strings are.
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

Bytes FromHex(const std::string& hex) {
    Bytes out;
    // Takes two digits at a time and drops an odd one at the end, so "abc" gives the single byte
    // 0xab. A pair such as "zz" makes stoi throw.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

Bytes ToBytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool HaveOpenSsl() {
    // The shell's exit code tells whether the command is found; its output is thrown away.
    return std::system("command -v openssl >/dev/null 2>&1") == 0;
}

TEST(CipherTest, KnownAnswersBothWays) {
    struct Case {
        std::string plain;
        std::string cipherHex;
    };
    // Padding is always added, up to the next whole block. "hello" fills one 16-byte block, the
    // 16-byte text grows to 32 bytes, and the empty text still gives one block.
    const Case cases[] = {
        {"hello", "181547ce6a5438cb22241856b35cc489"},
        {"0123456789abcdef", "ff14dbe405cc0ee24d0de41289f0fc988680054fc9016bbf4f4067cd27826cdb"},
        {"", "efddc425a6fa0c5f25e444092eb0f503"},
    };
    engine::OpenSslCipher cipher;
    for (auto& c : cases) {
        SCOPED_TRACE(c.plain);
        auto sealed = cipher.Encrypt(ToBytes(c.plain), kKey, kIv);
        ASSERT_TRUE(sealed);
        EXPECT_EQ(Hex(*sealed), c.cipherHex);
        // Decrypts the written answer and not the result of Encrypt, so a mistake made the same
        // way in both directions cannot cancel itself out.
        auto opened = cipher.Decrypt(FromHex(c.cipherHex), kKey, kIv);
        ASSERT_TRUE(opened);
        EXPECT_EQ(*opened, ToBytes(c.plain));
    }
}

TEST(CipherTest, BadInputGivesNoneWithOneLogLineAndNoKey) {
    struct Case {
        const char* name;
        Bytes input;
        CipherKey key;
    };
    // CBC does not verify the key; a wrong one shows up as broken padding, which garbage can match
    // by chance. Fixed key, IV and bytes keep the outcome the same on every run. The second input
    // is 15 bytes, one short of a block.
    const Case cases[] = {
        {"wrong key", FromHex("181547ce6a5438cb22241856b35cc489"), CipherKey{}},
        {"not whole blocks", FromHex("181547ce6a5438cb22241856b35cc4"), kKey},
        {"empty", Bytes{}, kKey},
    };
    engine::OpenSslCipher cipher;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        EXPECT_FALSE(cipher.Decrypt(c.input, c.key, kIv));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        for (auto& line : log.Lines())
            EXPECT_EQ(line.text.find(kKeyHex), std::string::npos);
    }
}

TEST(CipherTest, FileRoundTripAndMissingFile) {
    testing_support::TempFolder dir;
    engine::OpenSslCipher cipher;
    Bytes plain;
    // The cast wraps at 256, so i = 37 gives 259 - 256 = 3. As 7 is odd, all 256 byte values
    // occur.
    for (int i = 0; i < 5000; ++i)
        plain.push_back(uint8_t(i * 7));
    ASSERT_TRUE(cipher.EncryptToFile(plain, dir / "sub/table.bin", kKey, kIv));
    // For 5000 bytes this is (312 + 1) * 16 = 5008. A length that is already a multiple of 16
    // would gain a full block.
    EXPECT_EQ(ReadFile(dir / "sub/table.bin").size(), (plain.size() / 16 + 1) * 16);
    auto back = cipher.DecryptFile(dir / "sub/table.bin", kKey, kIv);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, plain);
}

TEST(CipherTest, BadFilesGiveNoneWithOneLogLine) {
    testing_support::TempFolder dir;
    engine::OpenSslCipher cipher;
    ASSERT_TRUE(cipher.EncryptToFile(ToBytes("hello"), dir / "sealed.bin", kKey, kIv));
    {
        // The inner scope closes the file, so its ten bytes are on disk before DecryptFile reads
        // them.
        std::ofstream out(dir / "short.bin", std::ios::binary);
        out << "0123456789";
    }
    struct Case {
        const char* name;
        std::string path;
        CipherKey key;
    };
    const Case cases[] = {
        {"missing file", dir / "absent.bin", kKey},
        {"not whole blocks", dir / "short.bin", kKey},
        {"wrong key", dir / "sealed.bin", CipherKey{}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        EXPECT_FALSE(cipher.DecryptFile(c.path, c.key, kIv));
        // Together with the next check this means the single error is the only line captured, at
        // any level.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    }
}

TEST(CipherTest, FilesInteroperateWithTheOpensslCommand) {
    if (!HaveOpenSsl()) GTEST_SKIP() << "no openssl command";
    testing_support::TempFolder dir;
    engine::OpenSslCipher cipher;
    // The three escaped bytes are one UTF-8 character, so the text is not plain ASCII. The space
    // after them ends the last escape, which would otherwise swallow any hex digits that follow.
    const std::string text = "{\"rows\":[1,2,3],\"name\":\"\xea\xb0\x80 table\"}";
    // With the key and IV given directly, openssl derives nothing from a password and writes no
    // salt header, so its files hold ciphertext only, as ours do.
    const std::string flags = std::string(" -aes-128-cbc -K ") + kKeyHex + " -iv " + kIvHex;

    // Ours to theirs.
    ASSERT_TRUE(cipher.EncryptToFile(ToBytes(text), dir / "ours.enc", kKey, kIv));
    std::string cmd = "openssl enc -d" + flags + " -in " + (dir / "ours.enc") + " -out " + (dir / "ours.txt");
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(ReadFile(dir / "ours.txt"), text);

    // Theirs to ours.
    {
        // Closed at the end of the scope, before the openssl command reads it.
        std::ofstream out(dir / "theirs.txt", std::ios::binary);
        out << text;
    }
    cmd = "openssl enc -e" + flags + " -in " + (dir / "theirs.txt") + " -out " + (dir / "theirs.enc");
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto opened = cipher.DecryptFile(dir / "theirs.enc", kKey, kIv);
    ASSERT_TRUE(opened);
    EXPECT_EQ(std::string(opened->begin(), opened->end()), text);
}

}  // namespace
