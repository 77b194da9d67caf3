/*
 * Checks what the desktop device info reports, how its ids are made and kept, and how Services
 * swaps one implementation for another. An install id is stored in a preferences file and must
 * survive reopening it. Ids repeat under the same random seed, yet making one must not advance the
 * game's own sequence. Random and Services are global state, so the tests seed again before each
 * comparison and end by restoring the default services.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "engine/core/Random.h"
#include "engine/services/DesktopDeviceInfo.h"
#include "engine/services/FakeCipher.h"
#include "engine/services/FakeDeviceInfo.h"
#include "engine/services/OpenSslCipher.h"
#include "engine/services/Services.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/StorageTempFolder.h"

namespace {

using engine::SystemLanguage;

TEST(DeviceInfoTest, LanguageFromLocale) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // Case does not matter, but the language part must match as a whole: "EN_GB" is English, while
    // "kor" is not taken for "ko".
    const Case cases[] = {
        {"ko_KR.UTF-8", SystemLanguage::Korean},
        {"ko", SystemLanguage::Korean},
        {"en_US.UTF-8", SystemLanguage::English},
        {"EN_GB", SystemLanguage::English},
        {"fr_FR.UTF-8", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"kor", SystemLanguage::Unknown},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(engine::DeviceInfo::LanguageFromLocale(c.locale), c.language);
    }
    // Pins the number itself, so reordering the enum fails here.
    EXPECT_EQ(int(SystemLanguage::Korean), 23);
}

TEST(DeviceInfoTest, InstallIdIsMadeOnceAndKeptInThePreferences) {
    testing_support::TempFolder dir;
    std::string id;
    {
        // The scope ends both objects before the file is opened again, so the id compared below
        // can only come from disk. The device holds a pointer to prefs, which must outlive it.
        engine::Preferences prefs(dir / "preferences.json");
        engine::DesktopDeviceInfo device(&prefs);
        id = device.InstallId();
        EXPECT_EQ(device.InstallId(), id);
    }
    // The form of a version 4 UUID: the third group starts with 4, and the fourth with 8, 9, a or
    // b.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    engine::Preferences reopened(dir / "preferences.json");
    engine::DesktopDeviceInfo again(&reopened);
    EXPECT_EQ(again.InstallId(), id);
    EXPECT_NE(engine::DesktopDeviceInfo::MakeUuid(), engine::DesktopDeviceInfo::MakeUuid());
}

TEST(DeviceInfoTest, ASeededRunMakesTheSameIdsAgain) {
    auto ids = [](uint32_t seed) {
        engine::Random::InitState(seed);
        // A statement of its own fixes which id is made first, since the operands of + may be
        // evaluated in either order.
        std::string first = engine::DesktopDeviceInfo::MakeUuid();
        return first + " " + engine::DesktopDeviceInfo::MakeUuid();
    };
    const std::string seven = ids(7);
    EXPECT_EQ(ids(7), seven);
    EXPECT_NE(ids(8), seven);
    // An id is 36 characters long, so the space sits at index 36 and the second id starts at 37.
    EXPECT_NE(seven.substr(0, 36), seven.substr(37));
    // Making an id leaves the game's own sequence where it was.
    engine::Random::InitState(7);
    const int first = engine::Random::Range(0, 1'000'000);
    // Seeds with 7 again, so the MakeUuid call is all that differs between the two draws.
    engine::Random::InitState(7);
    engine::DesktopDeviceInfo::MakeUuid();
    EXPECT_EQ(engine::Random::Range(0, 1'000'000), first);
}

TEST(DeviceInfoTest, DesktopFactsAreNeverEmptyAndScreenIsSettable) {
    engine::DesktopDeviceInfo device;
    EXPECT_FALSE(device.DeviceModel().empty());
    EXPECT_FALSE(device.OperatingSystem().empty());
    device.SetScreenSize(540, 960);
    EXPECT_EQ(device.Screen().width, 540);
    EXPECT_EQ(device.Screen().height, 960);
}

TEST(ServicesTest, SettersInstallDoublesAndNullBringsTheDesktopBack) {
    auto fake = std::make_unique<engine::FakeDeviceInfo>();
    fake->SetDeviceModel("Phone X");
    // Ownership moves to Services and leaves fake null, so the model has to be set before this.
    engine::Services::SetDevice(std::move(fake));
    EXPECT_EQ(engine::Services::Device().DeviceModel(), "Phone X");
    engine::Services::SetDevice(nullptr);
    // A dynamic_cast on a pointer gives null for another type, so this checks which class is
    // installed.
    EXPECT_NE(dynamic_cast<engine::DesktopDeviceInfo*>(&engine::Services::Device()), nullptr);

    engine::Services::SetCipher(std::make_unique<engine::FakeCipher>());
    EXPECT_NE(dynamic_cast<engine::FakeCipher*>(&engine::Services::Cipher()), nullptr);
    engine::Services::ResetAll();
    EXPECT_NE(dynamic_cast<engine::OpenSslCipher*>(&engine::Services::Cipher()), nullptr);
}

}  // namespace
