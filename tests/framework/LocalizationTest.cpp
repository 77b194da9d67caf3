/*
 * Covers how the language is chosen and stored, how text components get their string and font, and
 * which interface text is shown. A language comes from the stored preference first, then from the
 * device, and ends as English when neither gives one. Strings come from the service set in
 * FrameworkServices, fonts from FontManager, and the components pick both up when they are
 * enabled. The fixture swaps in a fake device and removes the string service again, because these
 * are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "SingleLocalString.h"
#include "engine/core/Log.h"
#include "engine/services/FakeDeviceInfo.h"
#include "engine/services/Services.h"
#include "engine/storage/Preferences.h"
#include "framework/FontManager.h"
#include "framework/FrameworkServices.h"
#include "framework/InterfaceTexts.h"
#include "framework/LocalizationManager.h"
#include "framework/LocalizationText.h"
#include "framework/ShellFixture.h"

namespace {

using framework_testing::ShellFixture;
using Language = engine::SystemLanguage;

class LocalizationTest : public ShellFixture {
  protected:
    // Ownership goes to Services and device_ only borrows the fake, so it is valid until TearDown
    // sets the device to null.
    void SetUp() override {
        ShellFixture::SetUp();
        auto device = std::make_unique<engine::FakeDeviceInfo>();
        device_ = device.get();
        engine::Services::SetDevice(std::move(device));
    }
    void TearDown() override {
        FrameworkServices::SetStrings(nullptr);
        engine::Services::SetDevice(nullptr);
        ShellFixture::TearDown();
    }
    // Gives the stored language as its number, or -999 when the key has never been written.
    int Stored() { return engine::Preferences::Instance().GetInt("localLang", -999); }
    engine::FakeDeviceInfo* device_ = nullptr;
};

TEST_F(LocalizationTest, FirstStartStoresTheDeviceLanguage) {
    device_->SetLanguage(Language::Korean);
    LocalizationManager manager;
    manager.Initialize();
    // 23 is the number of SystemLanguage::Korean, as English is 10 below; the preference holds the
    // number and not a name.
    EXPECT_EQ(Stored(), 23);
    EXPECT_EQ(manager.GetCurrentLanguage(), Language::Korean);
}

TEST_F(LocalizationTest, TheStoredLanguageIsReadBack) {
    LocalizationManager().SetCurrentLanguage(Language::Korean);
    engine::Preferences::ResetInstance();  // read again from the file
    // The device now says English, so a Korean result can only come from the stored value.
    device_->SetLanguage(Language::English);
    LocalizationManager later;
    later.Initialize();
    EXPECT_EQ(later.GetCurrentLanguage(), Language::Korean);
    EXPECT_EQ(Stored(), 23);
}

TEST_F(LocalizationTest, UnknownWithNothingStoredBecomesEnglish) {
    LocalizationManager manager;
    EXPECT_EQ(Stored(), -999);
    // Reading the language is not free of side effects: with nothing stored, this call settles on
    // English and writes it, so Stored() goes from -999 to 10.
    EXPECT_EQ(manager.GetCurrentLanguage(), Language::English);
    EXPECT_EQ(Stored(), 10);
}

TEST_F(LocalizationTest, TableTextsShowOnEnableAndRefuseOtherTexts) {
    FrameworkServices::SetStrings(std::make_unique<SingleLocalString>(510020, "Hello"));
    engine::GameObject* go = engine::GameObject::Create("Greeting");
    // The object is switched off first so that stringTableID is set before the component is
    // enabled, which is when it looks up its text.
    go->SetActive(false);
    auto* text = go->AddComponent<LocalizationText>();
    text->stringTableID = 510020;
    go->SetActive(true);
    EXPECT_EQ(text->text(), "Hello");
    engine::LogCapture log;
    // While stringTableID is not 0 the table owns the text: SetText changes nothing and logs the
    // object's name. Setting the id to 0 hands control back to the caller.
    text->SetText("Bye");
    EXPECT_EQ(text->text(), "Hello");
    EXPECT_TRUE(log.Contains("Greeting set stringTableId"));
    text->stringTableID = 0;
    text->SetText("Bye");
    EXPECT_EQ(text->text(), "Bye");
}

struct FontCase {
    // Also becomes the last part of the test's name, so it must be unique and made only of
    // letters, digits and underscores.
    const char* name;
    std::vector<Font> installed;
    const char* expected;  // "" for no font
};

// GoogleTest finds this by argument lookup and uses it to print the parameter in its messages.
void PrintTo(const FontCase& c, std::ostream* os) {
    *os << c.name;
}

class FontManagerTest : public ShellFixture, public ::testing::WithParamInterface<FontCase> {};

// Two texts share one object: the managed one must take the chosen font, while the one of type
// NORMAL must keep the font it was given.
TEST_P(FontManagerTest, WithoutABoundFontAnInstalledOneIsTaken) {
    const FontCase& c = GetParam();
    engine::GameObject* go = engine::GameObject::Create("Label");
    auto* managed = go->AddComponent<LocalizationText>();
    auto* normal = go->AddComponent<LocalizationText>();
    normal->eFontType = LocalizationText::E_FontType::NORMAL;
    auto own = std::make_shared<const Font>(Font{"Own", "own.ttf", 20});
    normal->font = own;
    FontManager* fonts = FontManager::Instance();
    // The case is captured by value, so the function stays valid even if it is called after the
    // test body has ended.
    fonts->installedFonts = [c] { return c.installed; };
    engine::LogCapture log;
    fonts->Initialize();
    // No font is bound in arrFont here, which Initialize logs before it turns to the installed
    // ones.
    EXPECT_TRUE(log.Contains("arrFont"));
    if (std::string(c.expected).empty()) {
        EXPECT_EQ(fonts->currentFont, nullptr);
        return;
    }
    ASSERT_NE(fonts->currentFont, nullptr);
    EXPECT_EQ(fonts->currentFont->name, c.expected);
    // The installed entries say 12, so the size of 16 is set by the manager and not copied from
    // the list.
    EXPECT_EQ(fonts->currentFont->size, 16);
    EXPECT_EQ(managed->font, fonts->currentFont);
    EXPECT_EQ(normal->font, own);
}

// Arial is taken even when it comes second; without it the first installed font is used, and an
// empty list leaves no font at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontManagerTest,
    ::testing::Values(FontCase{"Arial", {{"Dejavu", "d.ttf", 12}, {"Arial", "a.ttf", 12}}, "Arial"},
                      FontCase{"FirstInstalled", {{"Dejavu", "d.ttf", 12}, {"Nanum", "n.ttf", 12}}, "Dejavu"},
                      FontCase{"NoneInstalled", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, ABoundFontWinsAndReachesTextsEnabledLater) {
    FontManager* fonts = FontManager::Instance();
    auto bound = std::make_shared<const Font>(Font{"NanumGothic", "nanum.ttf", 16});
    fonts->arrFont = {bound};
    fonts->Initialize();
    EXPECT_EQ(fonts->currentFont, bound);
    engine::GameObject* go = engine::GameObject::Create("Late");
    // The component is added after Initialize has run, so it must fetch the current font itself
    // when it becomes active.
    auto* text = go->AddComponent<LocalizationText>();
    EXPECT_EQ(text->font, bound);
}

struct TextCase {
    Language language;
    bool stringTable;  // a string table is loaded and has row 1 ("OK")
    const char* english;
    const char* shown;
};
std::ostream& operator<<(std::ostream& os, const TextCase& c) {
    return os << c.english << " in " << static_cast<int>(c.language) << (c.stringTable ? " with table" : "");
}

class InterfaceTextCases : public LocalizationTest, public ::testing::WithParamInterface<TextCase> {
  protected:
    // The language belongs to the shared manager and would leak into later tests, so it is put
    // back before the base takes the services away.
    void TearDown() override {
        LocalizationManager::Instance().SetCurrentLanguage(Language::English);
        LocalizationTest::TearDown();
    }
};

TEST_P(InterfaceTextCases, ShowsTheTextOfTheCurrentLanguage) {
    const TextCase& c = GetParam();
    LocalizationManager::Instance().SetCurrentLanguage(c.language);
    // Row 1 holds an English and a Korean text, both different from the built-in ones, so the
    // result shows which source was used. "Cancel" has no row and falls back to "취소".
    if (c.stringTable) FrameworkServices::SetStrings(std::make_unique<SingleLocalString>(1, "Okay", "확인!"));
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

TEST_F(LocalizationTest, BeforeTheLanguageIsKnownTheDevicesIsShownAndNothingStored) {
    device_->SetLanguage(Language::Korean);
    LocalizationManager manager;
    // Unlike GetCurrentLanguage, DisplayLanguage only looks: it answers with the device's language
    // and leaves the preference unwritten.
    EXPECT_EQ(manager.DisplayLanguage(), Language::Korean);
    EXPECT_EQ(Stored(), -999);
}

}  // namespace
