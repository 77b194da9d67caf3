/*
 * Pins the formats that table bundles depend on: manifest text, the packed archive, the platform
 * manifest and the enciphered file. Most tests run a table of good and bad inputs, checking the
 * result and, for many refusals, the log line that goes with it. Formats that can be written are
 * also read back, so a change to a writer has to be matched in its reader. The cipher tests go
 * through static loader functions, while the mapping tests use a loader subclass that exposes its
 * asset dictionary.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TableBundleTestSupport.h"
#include "data/bundles/AssetBundle.h"
#include "data/bundles/AssetBundleManifest.h"
#include "data/bundles/AssetBundleManifestUtility.h"
#include "data/bundles/AssetBundleUtility.h"
#include "engine/core/Log.h"

using bundle_testing::BundleFixture;

namespace {

const std::string PATH = "Assets/VornalisProject/WorkAssets/Table/v1.0.1/json/";

// Places the body between the "Assets:" and "Dependencies:" markers. Mapping needs both markers,
// so a case that leaves one out writes its text by hand.
std::string Manifest(const std::string& body) {
    return "ManifestFileVersion: 0\nAssets:\n" + body + "Dependencies: []\n";
}

// Exposes the mapping of manifest texts.
class MappingLoader : public AssetBundleLoaderJsonData {
  public:
    // True only when the asset is mapped to this very bundle; a mapping to another bundle counts
    // as a failure, which the repeated-name test relies on.
    bool Has(const std::string& asset, const std::string& bundle) const {
        std::string found;
        return TryGetBundleNameOfAsset(asset, found) && found == bundle;
    }
    size_t Count() const { return _dicAssetBundleName.size(); }
};

}  // namespace

TEST(TableBundleManifestText, MapsOnlyAssetsOfTheirOwnFolder) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> mapped;
        bool logsError;
    };
    // All cases are registered for bundle "b", so only paths whose folder is "b" may be mapped.
    // Another folder or extension is skipped silently, while a malformed path is an error:
    // "../b/ChainSpec.json" is refused even though its last folder is "b". The asset name ends at
    // the first dot, so "Land.v2.json" gives "Land" and ".json" gives no name at all.
    const std::vector<Case> cases = {
        {"two tables",
         Manifest("- " + PATH + "b/ChainSpec.json\n- " + PATH + "b/stringTable.json\n"),
         {"ChainSpec", "stringTable"},
         false},
        {"no Assets marker", "Dependencies: []\n- " + PATH + "b/ChainSpec.json\n", {}, false},
        {"no Dependencies marker", "Assets:\n- " + PATH + "b/ChainSpec.json\n", {}, false},
        {"wrong folder",
         Manifest("- " + PATH + "other/ChainSpec.json\n- " + PATH + "b/LandData.json\n"),
         {"LandData"},
         false},
        {"not an asset extension", Manifest("- " + PATH + "b/readme.txt\n"), {}, false},
        {"asset name up to the first dot", Manifest("- " + PATH + "b/Land.v2.json\n"), {"Land"}, false},
        {"a step out of the folder", Manifest("- " + PATH + "../b/ChainSpec.json\n"), {}, true},
        {"a backslash", Manifest("- Assets\\b/ChainSpec.json\n"), {}, true},
        {"no name before the dot", Manifest("- " + PATH + "b/.json\n"), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        // A new loader for each case, since the mapping accumulates over calls and would upset the
        // count.
        MappingLoader loader;
        loader.AddAssetBundleDictionary(c.text, "b");
        EXPECT_EQ(loader.Count(), c.mapped.size());
        for (auto& asset : c.mapped)
            EXPECT_TRUE(loader.Has(asset, "b")) << asset;
        EXPECT_EQ(log.Count(engine::LogLevel::Error) > 0, c.logsError);
    }
}

TEST_F(BundleFixture, ARepeatedAssetNameStaysWithTheFirstBundle) {
    engine::LogCapture log;
    MappingLoader loader;
    loader.AddAssetBundleDictionary(Manifest("- " + PATH + "first/ChainSpec.json\n"), "first");
    // The second registration must leave the first mapping alone and log the rejected bundle's
    // name.
    loader.AddAssetBundleDictionary(Manifest("- " + PATH + "second/ChainSpec.json\n"), "second");
    EXPECT_TRUE(loader.Has("ChainSpec", "first"));
    EXPECT_TRUE(
        log.Contains("동일한 에셋이름을 사용하고 있습니다. [ AssetName: ChainSpec, AssetBundleName: second"));
}

TEST(TableBundleManifestText, GetMinimalAndHash) {
    std::string text = AssetBundleManifestUtility::MakeManifestText(
        "00112233445566778899aabbccddeeff", {"Assets/x/b/A.json", "Assets/x/b/B.json"}, {"dep"});
    // The minimal form keeps just the asset paths, each led by "?", and drops the hash and the
    // dependency "dep".
    EXPECT_EQ(AssetBundleManifestUtility::GetMinimal(text), "?Assets/x/b/A.json?Assets/x/b/B.json");
    Hash128 hash = AssetBundleUtility::GetAssetBundleHash(text);
    EXPECT_EQ(hash.ToString(), "00112233445566778899aabbccddeeff");
    // Text without a hash gives the default Hash128 rather than a failure, so callers have to
    // compare with that value.
    EXPECT_EQ(AssetBundleUtility::GetAssetBundleHash("no hash here"), Hash128{});
    EXPECT_EQ(AssetBundleUtility::GetURL("http://h/", "1.0.1", "JsonData", "Android"),
              "http://h/AssetBundles/1.0.1/JsonData/Android/");
}

TEST(TableBundleArchive, ReadsBackWhatWasPackedAndRefusesDamage) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(AssetBundle::TryPack({{"A", "{\"a\":1}"}, {"B", ""}}, bytes));
    AssetBundle bundle;
    ASSERT_TRUE(AssetBundle::TryLoadFromMemory(bytes, "test", bundle));
    std::string text;
    EXPECT_TRUE(bundle.TryGetText("A", text));
    EXPECT_EQ(text, "{\"a\":1}");
    // An empty text is still an entry: "B" is found and gives "", whereas the absent "C" returns
    // false.
    EXPECT_TRUE(bundle.TryGetText("B", text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(bundle.TryGetText("C", text));

    // Two entries with the same name are refused when packing, so a lookup by name has one answer.
    EXPECT_FALSE(AssetBundle::TryPack({{"A", "1"}, {"A", "2"}}, bytes));

    std::vector<uint8_t> good;
    AssetBundle::TryPack({{"A", "xyz"}}, good);
    struct Damage {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Each case changes one thing in a copy of the same valid archive, so a refusal can be put
    // down to that change. The lambdas run while the list is built and leave the original
    // untouched.
    std::vector<Damage> damages = {
        {"empty", {}},
        {"bad mark",
         [&] {
             auto b = good;
             b[0] = 'X';
             return b;
         }()},
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"trailing bytes",
         [&] {
             auto b = good;
             b.push_back(0);
             return b;
         }()},
        {"huge length",
         [&] {
             auto b = good;
             // These offsets follow the archive's byte layout; if the layout changes, they have to
             // move for the case to still produce an oversized length.
             b[12] = 0xFF;
             b[13] = 0xFF;
             return b;
         }()},
    };
    for (auto& d : damages) {
        SCOPED_TRACE(d.what);
        engine::LogCapture log;
        EXPECT_FALSE(AssetBundle::TryLoadFromMemory(d.bytes, "damaged", bundle));
        // The label passed to the loader must appear in the log, so that a refused archive can be
        // traced to its source.
        EXPECT_TRUE(log.Contains("damaged"));
    }
}

TEST(TablePlatformManifest, RefusesNamesThatLeaveTheBundleFolder) {
    // Of these entries just "good" and "other" survive. Names with path steps or slashes are
    // refused, as are the empty name and the repeated "good". "Android" is the platform name
    // passed to TryParse, and the install tests use "Android", "temp" and the ".manifest" ending
    // for other things in the bundle folder, so bundles with such names would collide with them.
    const std::string text = R"({"AssetBundles":[
        {"name":"good","dependencies":["other","missing"]},
        {"name":"../up"}, {"name":"a/b"}, {"name":"/abs"}, {"name":".."}, {"name":"Android"},
        {"name":"x.manifest"}, {"name":"temp"}, {"name":""}, {"name":"good"},
        {"name":"other","dependencies":["good"]}]})";
    engine::LogCapture log;
    AssetBundleManifest manifest;
    ASSERT_TRUE(AssetBundleManifest::TryParse(text, "Android", manifest));
    EXPECT_EQ(manifest.GetAllAssetBundles(), (std::vector<std::string>{"good", "other"}));
    // "other" is declared after "good" and still counts as its dependency, so dependencies can be
    // checked only once every name has been read. The unknown "missing" is dropped with a log
    // line, and the bundle itself stays.
    EXPECT_EQ(manifest.GetDirectDependencies("good"), std::vector<std::string>{"other"});
    EXPECT_TRUE(log.Contains("refused bundle name \"../up\""));
    EXPECT_TRUE(log.Contains("\"missing\" of \"good\" is not a bundle"));

    AssetBundleManifest roundTrip;
    ASSERT_TRUE(AssetBundleManifest::TryParse(manifest.ToText(), "Android", roundTrip));
    EXPECT_EQ(roundTrip.GetAllAssetBundles(), manifest.GetAllAssetBundles());
    EXPECT_FALSE(AssetBundleManifest::TryParse("[1,2]", "Android", roundTrip));
}

TEST_F(BundleFixture, CipherRoundTripsAndPadsToWholeBlocks) {
    // The lengths sit around the 16-byte block edge. Padding is always added, so 0 and 15 bytes
    // give a 16-byte file, while 16 and 17 give 32.
    for (size_t length : {0, 15, 16, 17}) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> plain(length);
        for (size_t i = 0; i < length; ++i)
            plain[i] = uint8_t(i * 37 + 1);
        std::string path = (persistentDir() / "c.bin").string();
        ASSERT_TRUE(AssetBundleLoaderBase::EncryptFile(plain, path));
        EXPECT_EQ(std::filesystem::file_size(path), (length / 16 + 1) * 16);
        auto back = AssetBundleLoaderBase::DecryptFile(path);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, plain);
    }
    engine::LogCapture log;
    // A whole block in length, so it is the decryption that has to fail here and not a size check;
    // the next file does not exist at all.
    bundle_testing::WriteFile(persistentDir() / "bad.bin", std::string(16, 'x'));
    EXPECT_FALSE(AssetBundleLoaderBase::DecryptFile((persistentDir() / "bad.bin").string()).has_value());
    EXPECT_FALSE(AssetBundleLoaderBase::DecryptFile((persistentDir() / "none.bin").string()).has_value());
    EXPECT_TRUE(log.Contains("json에셋번들 복호화 진행중에 에러가 발생했습니다."));
}

TEST_F(BundleFixture, ThePasswordMustGiveSixteenKeyBytesAndIsNeverLogged) {
    struct Case {
        const char* password;
        bool accepted;
    };
    // The key is the password in UTF-16, two bytes per unit, so exactly eight units are needed.
    // Seven or nine letters fail, and eight Korean syllables pass although they take 24 bytes in
    // UTF-8. The four-byte character needs two units, which with seven letters makes nine. The
    // last entry is an incomplete UTF-8 sequence.
    const Case cases[] = {{"vkrm37%^", true},
                          {"short7!", false},
                          {"ninechars", false},
                          {"한국어비밀번호다", true},
                          {"\xF0\x9F\x98\x80"
                           "abcdefg",
                           false},
                          {"\xC3", false}};
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        engine::CipherKey key;
        EXPECT_EQ(AssetBundleLoaderBase::TryMakeCipherKey(c.password, key), c.accepted);
        EXPECT_EQ(AssetBundleLoaderBase::SetDecriptKey(c.password), c.accepted);
    }
    engine::CipherKey key;
    ASSERT_TRUE(AssetBundleLoaderBase::TryMakeCipherKey("vkrm37%^", key));
    // Low byte first: each of the eight ASCII characters is followed by a zero byte.
    const engine::CipherKey expected = {'v', 0, 'k', 0, 'r', 0, 'm', 0, '3', 0, '7', 0, '%', 0, '^', 0};
    EXPECT_EQ(key, expected);
    for (auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("short7!"), std::string::npos);
        EXPECT_EQ(line.text.find("ninechars"), std::string::npos);
    }
}
