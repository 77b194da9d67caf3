/*
 * Runs the bundle manager's start-up against a packaged set of three table bundles and checks what
 * ends up in the installed folder. A start copies the whole set when the stored app version
 * differs, and otherwise repairs damaged or missing files, by download when a bundle server is
 * set. The tests pack the shipped set first, start the manager, change installed files or
 * preferences and start it again. They judge the outcome from the files, the stored version and
 * the log, so the wording of the summary lines matters here.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TableBundleTestSupport.h"
#include "data/bundles/AssetBundle.h"
#include "data/bundles/AssetBundleData.h"
#include "data/bundles/AssetBundleLoaderJsonData.h"
#include "data/bundles/AssetBundleManager.h"
#include "engine/core/Log.h"
#include "engine/services/FakeWebClient.h"
#include "engine/storage/Preferences.h"

namespace fs = std::filesystem;
using bundle_testing::ReadFile;
using bundle_testing::WriteFile;

namespace {

constexpr const char* INSTALLED_LINE = "installed 3 table bundles";

class TableBundleInstall : public bundle_testing::BundleFixture {
  protected:
    // One start of the bundle manager; true when its completion ran before the call returned.
    bool Start() {
        // Captures opened by a test before this call must still receive the start's lines, because
        // several tests look for them afterwards.
        engine::LogCapture log;
        bool completed = false;
        // The completion writes to a local of this call, so the helper suits starts that finish at
        // once. The download test calls Initialize itself and steps frames until it completes.
        AssetBundleManager::Instance()->Initialize([&] { completed = true; });
        return completed;
    }
    // "none" means that no version has been stored yet, which is how a failed first copy shows.
    std::string AppVersion() { return engine::Preferences::Instance().GetString("appVersion", "none"); }
    std::shared_ptr<AssetBundleLoaderJsonData> Loader() {
        return AssetBundleManager::Instance()->assetBundleLoaderJsonData;
    }
};

}  // namespace

TEST_F(TableBundleInstall, FirstStartInstallsEveryFileEncipheredForTheCommandLineTool) {
    PackShipped();
    engine::LogCapture log;
    ASSERT_TRUE(Start());
    EXPECT_EQ(AppVersion(), "1.0.1");
    // The platform manifest is installed as plain text, unlike the bundles and their manifests, so
    // the loop below skips it.
    EXPECT_EQ(ReadFile(Installed() / "Android"), ReadFile(PackagedJsonData() / "Android"));

    // Key and IV: the UTF-16LE bytes of the default password.
    const std::string hex = "76006b0072006d00330037002500 5e00";
    std::string keyHex;
    // Dropping the space leaves 32 hex digits, the 16 bytes that AES-128 takes for both key and
    // IV.
    for (char c : hex)
        if (c != ' ') keyHex += c;
    // The shell returns 0 when the tool is found. Without it the test still checks decryption
    // through the loader and leaves out just the outside comparison.
    bool haveTool = std::system("command -v openssl > /dev/null 2>&1") == 0;
    int checked = 0;
    for (auto& entry : fs::directory_iterator(Installed())) {
        std::string name = entry.path().filename().string();
        if (name == "Android") continue;
        ++checked;
        std::string plainCopy = ReadFile(PackagedJsonData() / name);
        // Guards against a plain copy, which the round trip alone might not tell apart from an
        // enciphered one.
        EXPECT_NE(ReadFile(entry.path()), plainCopy) << name;
        auto back = AssetBundleLoaderBase::DecryptFile(entry.path().string());
        ASSERT_TRUE(back.has_value()) << name;
        EXPECT_EQ(std::string(back->begin(), back->end()), plainCopy) << name;
        if (haveTool) {
            fs::path out = persistentDir() / "openssl.out";
            // Deciphering with a separate tool shows that the files are standard AES-128-CBC with
            // the usual padding, and not merely readable by the code that wrote them.
            std::string command = "openssl enc -d -aes-128-cbc -K " + keyHex + " -iv " + keyHex + " -in '" +
                                  entry.path().string() + "' -out '" + out.string() + "' 2>/dev/null";
            ASSERT_EQ(std::system(command.c_str()), 0) << name;
            EXPECT_EQ(ReadFile(out), plainCopy) << name;
        }
    }
    EXPECT_EQ(checked, 6);  // three bundles and their manifest texts
    EXPECT_TRUE(log.Contains(INSTALLED_LINE));
    for (auto& line : log.Lines())
        EXPECT_EQ(line.text.find(AssetBundleLoaderBase::DEFAULT_DECRIPT_KEY), std::string::npos);

    std::string bundle;
    EXPECT_TRUE(Loader()->TryGetBundleNameOfAsset("stringTable", bundle));
    EXPECT_EQ(bundle, "stringtable");
}

TEST_F(TableBundleInstall, CopiesWhenTheVersionChangesAndRepairsOnlyWhatIsDamaged) {
    PackShipped();
    ASSERT_TRUE(Start());
    // This local type hides the fixture's Step() inside this test, so frames cannot be stepped
    // here by that plain name.
    struct Step {
        const char* what;
        std::function<void()> before;
        bool copies;
        const char* repaired;  // the summary names it; nullptr: no summary
    };
    // The order matters: each step starts from the folder and preferences the previous one left. A
    // changed version causes one full copy and no repair summary, while each kind of damage causes
    // one summary naming the part and no full copy. The last step shows that the repair was
    // written to disk and is not repeated.
    const std::vector<Step> steps = {
        {"second start", [] {}, false, nullptr},
        {"another version", [] { engine::Preferences::Instance().SetString("appVersion", "1.0.0"); }, true,
         nullptr},
        {"damaged manifest",
         [this] { WriteFile(Installed() / "worldtables.manifest", std::string(32, 'z')); }, false,
         "worldtables"},
        {"missing manifest", [this] { fs::remove(Installed() / "stringtable.manifest"); }, false,
         "stringtable"},
        {"damaged platform manifest", [this] { WriteFile(Installed() / "Android", "junk"); }, false,
         "the platform manifest"},
        {"after the repair", [] {}, false, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The damage is done while no manager start is running, and the capture opens after it, so
        // the counts below belong to this start alone.
        step.before();
        engine::LogCapture log;
        ASSERT_TRUE(Start());
        int copies = 0, summaries = 0;
        for (auto& line : log.Lines()) {
            copies += line.text.find(INSTALLED_LINE) != std::string::npos;
            if (line.text.find("installed again") != std::string::npos) {
                ++summaries;
                // When no summary is expected, the search for "?" makes an unexpected one fail
                // here and print its text; the count below fails as well.
                EXPECT_NE(line.text.find(step.repaired ? step.repaired : "?"), std::string::npos)
                    << line.text;
            }
        }
        EXPECT_EQ(copies, step.copies ? 1 : 0);
        EXPECT_EQ(summaries, step.repaired ? 1 : 0);
        EXPECT_EQ(AppVersion(), "1.0.1");
        std::string bundle;
        EXPECT_TRUE(Loader()->TryGetBundleNameOfAsset("MissionData", bundle));
        EXPECT_TRUE(Loader()->TryGetBundleNameOfAsset("stringTable", bundle));
        // A repaired bundle must not be registered a second time over its own assets, which would
        // log the repeated-name message.
        EXPECT_FALSE(log.Contains("동일한 에셋이름"));
    }
}

TEST_F(TableBundleInstall, AFailedCopyKeepsTheOldVersionAndStillCompletes) {
    // Nothing packaged: the copy fails, so the next start tries again.
    engine::LogCapture log;
    // Completion has to come even when nothing could be installed, or whoever waits for it would
    // never go on. The version stays unset, and that is what makes the next start copy again.
    EXPECT_TRUE(Start());
    EXPECT_EQ(AppVersion(), "none");
    EXPECT_TRUE(Loader()->GetRegisteredBundleNames().empty());
    std::string text;
    // With no bundles registered, asking for an asset must simply return false.
    EXPECT_FALSE(Loader()->GetAssetFromAssetBundle("stringTable", true, false, text));

    PackShipped();
    EXPECT_TRUE(Start());
    EXPECT_EQ(AppVersion(), "1.0.1");
    EXPECT_TRUE(Loader()->GetAssetFromAssetBundle("stringTable", true, false, text));
    EXPECT_NE(text.find("liststringTableRow"), std::string::npos);
}

TEST_F(TableBundleInstall, LoadsBundlesWithTheirDependenciesAndUnloadsWhenReleased) {
    PackShipped();
    ASSERT_TRUE(Start());
    auto loader = Loader();
    std::string text;
    ASSERT_TRUE(loader->GetAssetFromAssetBundle("ChainSpec", true, true, text));
    // The same two pointers are read again after the unload, so the loader must keep its entries
    // and change their state rather than delete them.
    AssetBundleData* objects = loader->GetAssetBundleData("objecttables");
    AssetBundleData* strings = loader->GetAssetBundleData("stringtable");
    ASSERT_TRUE(objects && strings);
    EXPECT_EQ(objects->assetBundleDataState, AssetBundleData::E_AssetBundleDataState::LOADED);
    EXPECT_EQ(strings->assetBundleDataState, AssetBundleData::E_AssetBundleDataState::LOADED);
    // The dependency records who uses it: "stringtable" was loaded because "objecttables" needs
    // it, and it may go only when that user is released.
    EXPECT_EQ(strings->LoadedReferences(), std::vector<std::string>{"objecttables"});

    // Releasing the one asset in use unloads its bundle and, as no other user is left, the
    // dependency too.
    EXPECT_TRUE(loader->UnloadAsset("ChainSpec"));
    EXPECT_EQ(objects->assetBundleDataState, AssetBundleData::E_AssetBundleDataState::UNLOAD);
    EXPECT_EQ(strings->assetBundleDataState, AssetBundleData::E_AssetBundleDataState::UNLOAD);

    engine::LogCapture log;
    EXPECT_FALSE(loader->GetAssetFromAssetBundle("NoSuchTable", true, false, text));
    // An unknown asset name is an ordinary miss and logs nothing. This check has to come before
    // the damaged bundle below, which does log.
    EXPECT_TRUE(log.Lines().empty());
    // A bundle whose installed copy is damaged after the start-up check gives no assets.
    ASSERT_TRUE(loader->GetAssetFromAssetBundle("LandData", true, false, text));
    // Unloaded first so that the next request has to read the file again instead of using the copy
    // in memory.
    EXPECT_TRUE(loader->UnloadAsset("LandData"));
    WriteFile(Installed() / "worldtables", "damaged");
    EXPECT_FALSE(loader->GetAssetFromAssetBundle("LandData", true, false, text));
    EXPECT_TRUE(log.Contains("AssetBundle is null [assetBundleName_ = worldtables"));
}

TEST_F(TableBundleInstall, ADownloadInstallsOnlyBundlesThatPassTheirCheck) {
    PackShipped();
    ASSERT_TRUE(Start());
    auto web = std::make_unique<engine::FakeWebClient>();
    // Ownership moves to Services, so this plain pointer is kept for setting answers and reading
    // the requests later.
    engine::FakeWebClient* fake = web.get();
    engine::Services::SetWeb(std::move(web));
    AssetBundleLoaderJsonData::SetBundleServer("http://bundles.test/");
    const std::string base = "http://bundles.test/AssetBundles/1.0.1/JsonData/Android/";
    auto answer = [&](const std::string& name, const std::string& body) {
        engine::WebResponse r;
        r.result = engine::WebResult::Success;
        r.statusCode = 200;
        r.body.assign(body.begin(), body.end());
        fake->SetAnswer(base + name, r);
    };
    std::string goodBundle = ReadFile(PackagedJsonData() / "stringtable");
    std::string goodManifest = ReadFile(PackagedJsonData() / "stringtable.manifest");
    std::vector<uint8_t> otherBytes;
    // A valid archive whose one entry is not in the manifest, so it opens correctly and can be
    // refused only by comparing it with the listed assets.
    AssetBundle::TryPack({{"Other", "{}"}}, otherBytes);
    std::string otherBundle(otherBytes.begin(), otherBytes.end());

    struct Case {
        const char* what;
        std::string bundle;
        std::string manifest;
        bool installs;
    };
    // Each bad case breaks one part of the pair: the archive, its contents or the manifest. In
    // these cases the start must fall back to copying the packaged set.
    const std::vector<Case> cases = {
        {"not a bundle", "garbage", goodManifest, false},
        {"a bundle without the listed assets", otherBundle, goodManifest, false},
        {"a manifest without assets", goodBundle, "Assets:\n", false},
        {"a good pair", goodBundle, goodManifest, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer("stringtable", c.bundle);
        answer("stringtable.manifest", c.manifest);
        // Removing the installed manifest marks just this bundle for repair, which is why the good
        // case reports one download. It is needed each time, since the previous case left the
        // bundle installed again.
        fs::remove(Installed() / "stringtable.manifest");
        engine::LogCapture log;
        bool completed = false;
        AssetBundleManager::Instance()->Initialize([&] { completed = true; });
        // The web answers arrive over later frames; the limit of 20 ends the case with a failure
        // instead of a hang if completion never comes.
        for (int i = 0; i < 20 && !completed; ++i)
            Step();
        ASSERT_TRUE(completed);
        EXPECT_EQ(log.Contains("downloaded 1 table bundles"), c.installs);
        // The full copy is the exact opposite of a successful download: one of the two lines
        // appears, never both.
        EXPECT_EQ(log.Contains("installed 3 table bundles"), !c.installs);
        // The "temp" folder must be gone after refused downloads as well as after the good one.
        EXPECT_FALSE(fs::exists(Installed() / "temp"));
        auto manifest = AssetBundleLoaderBase::DecryptFile((Installed() / "stringtable.manifest").string());
        ASSERT_TRUE(manifest.has_value());  // installed again, either downloaded or copied
        EXPECT_EQ(std::string(manifest->begin(), manifest->end()), goodManifest);
    }
    // Shows that the fake web client was really asked, so the refused cases did not pass merely
    // because no download was tried.
    EXPECT_FALSE(fake->Requests().empty());
}
