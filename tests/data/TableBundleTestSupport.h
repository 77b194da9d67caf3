/*
 * Gives table tests helpers that read and write whole files, and a fixture whose packaged folder
 * lies inside the temporary persistent folder. SetUp writes the cipher, key, bundle server and
 * packaged folder into process-wide settings, so TearDown clears the folder, the server and the
 * services again before the base fixture goes.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/bundles/AssetBundleLoaderBase.h"
#include "data/bundles/AssetBundleLoaderJsonData.h"
#include "data/bundles/TableBundlePacker.h"
#include "engine/services/OpenSslCipher.h"
#include "engine/services/Services.h"
#include "engine/storage/Paths.h"
#include "framework/FrameworkFixture.h"

namespace bundle_testing {

// A file that cannot be opened reads as an empty string, just like an empty file.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // Replaces an existing file. The temporary stream closes at the end of this statement, so a
    // reader called next sees the whole text.
    std::ofstream(path, std::ios::binary) << text;
}

// A world with a temporary persistent folder, the real cipher, the default password and a packaged folder
// in the temporary folder ("<tmp>/packaged/jsondata").
class BundleFixture : public framework_testing::FrameworkFixture {
  protected:
    void SetUp() override {
        // The base fixture comes first because persistentDir() is used further down.
        FrameworkFixture::SetUp();
        engine::Services::SetCipher(std::make_unique<engine::OpenSslCipher>());
        AssetBundleLoaderBase::SetDecriptKey(AssetBundleLoaderBase::DEFAULT_DECRIPT_KEY);
        AssetBundleLoaderJsonData::SetBundleServer({});
        packaged_ = persistentDir() / "packaged";
        engine::Paths::SetPackagedFolder(packaged_.string());
    }
    void TearDown() override {
        engine::Paths::SetPackagedFolder({});
        AssetBundleLoaderJsonData::SetBundleServer({});
        engine::Services::ResetAll();
        FrameworkFixture::TearDown();
    }

    std::filesystem::path PackagedJsonData() const { return packaged_ / "jsondata"; }
    std::filesystem::path Installed() const { return persistentDir() / "JsonData"; }

    // Packs the shipped table sources into the packaged folder.
    void PackShipped() {
        // A failing ASSERT leaves just this helper; the calling test goes on unless it checks for
        // a fatal failure.
        ASSERT_TRUE(TableBundlePacker::Pack(std::string(TESSALINE_SOURCE_DIR) + "/assets/jsondata",
                                            TableBundlePacker::DefaultLayout(), PackagedJsonData().string()));
    }

    std::filesystem::path packaged_;
};

}  // namespace bundle_testing
