/*
 * Checks which text a label shows for an English key: the string table's row if a table is loaded
 * and has one, else the built-in translation for the current language, else the key itself. The
 * parameterized cases set the language on the shared LocalizationManager, may install a string
 * source, and compare what InterfaceTexts::Get returns. The last test uses a manager of its own
 * and a fake device to look at the time before a language is chosen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/services/FakeDeviceInfo.h"
#include "engine/services/Services.h"
#include "engine/storage/Preferences.h"
#include "framework/InterfaceTexts.h"
#include "framework/LocalizationManager.h"
#include "framework/ShellFixture.h"

namespace {

using framework_testing::ShellFixture;
using Language = engine::SystemLanguage;

class InterfaceTextsTest : public ShellFixture {
  protected:
    // Services takes over the fake, so device_ is a borrowed pointer that must not be used once
    // TearDown has replaced the device.
    void SetUp() override {
        ShellFixture::SetUp();
        auto device = std::make_unique<engine::FakeDeviceInfo>();
        device_ = device.get();
        engine::Services::SetDevice(std::move(device));
    }
    // The string source and the language sit in shared state that outlives a test, so both are put
    // back or the next case would start in Korean or with a table.
    void TearDown() override {
        LocalizationManager::SetStringSource({});
        LocalizationManager::Instance().SetCurrentLanuage(Language::English);
        engine::Services::SetDevice(nullptr);
        ShellFixture::TearDown();
    }
    engine::FakeDeviceInfo* device_ = nullptr;
};

struct TextCase {
    Language language;
    bool stringTable;  // a string table is loaded and has row 1 ("OK")
    const char* english;
    const char* shown;
};
std::ostream& operator<<(std::ostream& os, const TextCase& c) {
    return os << c.english << " in " << static_cast<int>(c.language) << (c.stringTable ? " with table" : "");
}

class InterfaceTextCases : public InterfaceTextsTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(InterfaceTextCases, ShowsTheTextOfTheCurrentLanguage) {
    const TextCase& c = GetParam();
    LocalizationManager::Instance().SetCurrentLanuage(c.language);
    if (c.stringTable)
        LocalizationManager::SetStringSource([](int id, std::string& out) {
            // False means the table has no such row, which is why "Cancel" still comes out as the
            // built-in "취소" although a table is loaded.
            if (id != 1) return false;
            out = LocalizationManager::Instance().GetCurrentLanguage() == Language::Korean ? "확인!" : "Okay";
            return true;
        });
    EXPECT_EQ(InterfaceTexts::Get(c.english), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, InterfaceTextCases,
    ::testing::Values(
        TextCase{Language::Korean, false, "Eggs", "알"}, TextCase{Language::English, false, "Eggs", "Eggs"},
        TextCase{Language::Korean, false, "You made it!", "해냈어요!"},
        // What the table does not know is shown as it is: numbers, signs, names.
        TextCase{Language::Korean, false, "59", "59"}, TextCase{Language::Korean, false, "X", "X"},
        // The string table's own text wins where it has the row.
        TextCase{Language::Korean, true, "OK", "확인!"}, TextCase{Language::English, true, "OK", "Okay"},
        TextCase{Language::Korean, false, "OK", "확인"}, TextCase{Language::Korean, true, "Cancel", "취소"}));

TEST_F(InterfaceTextsTest, BeforeTheLanguageIsKnownTheDevicesIsShownAndNothingStored) {
    device_->SetLanguage(Language::Korean);
    LocalizationManager manager;
    EXPECT_EQ(manager.DisplayLanguage(), Language::Korean);
    // -999 is the default handed to GetInt, so getting it back proves that asking for the display
    // language wrote no "localLang" entry.
    EXPECT_EQ(engine::Preferences::Instance().GetInt("localLang", -999), -999);
}

}  // namespace
