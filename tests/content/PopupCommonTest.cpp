/*
 * Opens the common popup through the popup manager and checks which body, buttons and labels it
 * shows and which callbacks run as it closes. The fixture registers the template and ties it to
 * the popup's id, and the tests then configure the opened popup by one of its setters and press,
 * hide or wait. Callbacks write to locals of the test, so each popup is closed before those go out
 * of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/PopupCommonTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/CoverManager.h"
#include "framework/LocalizationText.h"
#include "framework/PopupCommon.h"
#include "framework/PopupManager.h"
#include "framework/ResourceManager.h"
#include "framework/ShellFixture.h"

namespace {

using framework_testing::ShellFixture;
using Size = PopupCommon::E_Size;
using Buttons = PopupCommon::E_Button;

constexpr int kCommon = 153;

class PopupCommonTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        PopupCommonTemplate::Register();
        // The resource slot for this id must name the template before Open is called, since Show
        // is given only the id.
        Vornalis::ResourceManager::Instance()->arrResource[kCommon] = PopupCommonTemplate::kName;
        engine::GameObject::Create("Cover")->AddComponent<CoverManager>();
    }
    // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value; a
    // failed open is recorded and null goes back to the caller.
    PopupCommon* Open() {
        auto* popup = PopupManager::Instance()->Show<PopupCommon>(Id(kCommon));
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    // A missing button counts as not shown, so a body without that button can be checked without a
    // null test.
    static bool Shown(engine::Button* button) { return button && button->gameObject()->activeSelf(); }
};

TEST_F(PopupCommonTest, EachButtonTypeShowsItsButtonsAndLabelsInEitherBody) {
    // The single button and the cancel/apply pair exclude each other, and NONE shows neither. A
    // null label means that the text is not checked in that row.
    struct Case {
        Size size;
        Buttons buttons;
        bool one, pair;
        const char *oneLabel, *cancelLabel, *applyLabel;
    };
    const Case cases[] = {
        {Size::SMALL, Buttons::NONE, false, false, nullptr, nullptr, nullptr},
        {Size::SMALL, Buttons::OK, true, false, "OK", nullptr, nullptr},
        {Size::LARGE, Buttons::RETRY, true, false, "Retry", nullptr, nullptr},
        {Size::SMALL, Buttons::CANCEL_OK, false, true, nullptr, "Cancel", "OK"},
        {Size::LARGE, Buttons::CANCEL_RETRY, false, true, nullptr, "Cancel", "Retry"},
    };
    for (const Case& c : cases) {
        PopupCommon* popup = Open();
        ASSERT_NE(popup, nullptr);
        popup->Set(c.size, c.buttons, {}, {}, {});
        bool large = c.size == Size::LARGE;
        // Exactly one of the two bodies may be active, so both are checked against the same flag.
        EXPECT_EQ(popup->largeObject->activeSelf(), large);
        EXPECT_EQ(popup->smallObject->activeSelf(), !large);
        EXPECT_EQ(Shown(popup->buttonOne()), c.one) << static_cast<int>(c.buttons);
        EXPECT_EQ(Shown(popup->buttonCancel()), c.pair) << static_cast<int>(c.buttons);
        EXPECT_EQ(Shown(popup->buttonApply()), c.pair) << static_cast<int>(c.buttons);
        if (c.oneLabel) {
            EXPECT_EQ(popup->textOne()->text(), c.oneLabel);
        }
        if (c.cancelLabel) {
            EXPECT_EQ(popup->textCancel()->text(), c.cancelLabel);
        }
        if (c.applyLabel) {
            EXPECT_EQ(popup->textApply()->text(), c.applyLabel);
        }
        // Closes the popup at once, so that the next row opens it afresh.
        popup->HideImmediately();
    }
}

TEST_F(PopupCommonTest, EachWayOutRunsItsOwnCallbackOnce) {
    // The ways out are plain function pointers, which the lambdas convert to because they capture
    // nothing.
    struct Case {
        const char* name;
        void (*press)(PopupCommon&);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"left", [](PopupCommon& p) { p.OnLeftButton(); }, {"left"}},
        {"right", [](PopupCommon& p) { p.OnRightButton(); }, {"right"}},
        {"close", [](PopupCommon& p) { p.buttonX()->onClick()(); }, {"close"}},
    };
    for (const Case& c : cases) {
        // Made anew for each row and captured by reference, so a callback left over from an
        // earlier row could not add to this row's list.
        std::vector<std::string> ran;
        PopupCommon* popup = Open();
        popup->Set(
            Size::SMALL, Buttons::CANCEL_OK, [&] { ran.push_back("left"); }, [&] { ran.push_back("right"); },
            [&] { ran.push_back("close"); });
        c.press(*popup);
        EXPECT_FALSE(popup->gameObject()->activeSelf()) << c.name;
        c.press(*popup);  // a second press on the hidden popup runs nothing
        EXPECT_EQ(ran, c.expected) << c.name;
    }
}

TEST_F(PopupCommonTest, OneActionForButtonAndCloseRunsOnce) {
    for (bool viaClose : {false, true}) {
        int runs = 0;
        PopupCommon* popup = Open();
        popup->SetType("Saved.", [&] { ++runs; });
        EXPECT_EQ(popup->descText->text(), "Saved.");
        if (viaClose)
            popup->Hide();
        else
            popup->OnOneButton();
        // The button press also closes the popup, so one action serving both would count 2 if each
        // path ran it.
        EXPECT_EQ(runs, 1) << viaClose;
        EXPECT_FALSE(popup->gameObject()->activeSelf());
    }
}

TEST_F(PopupCommonTest, TimedPopupClosesItselfAndCallsBack) {
    int closed = 0;
    PopupCommon* popup = Open();
    popup->Set(Size::SMALL, 1.0f, [&] { ++closed; });
    EXPECT_FALSE(Shown(popup->buttonOne()));
    // The popup lasts 1.0 s: at 0.5 s it must still be open, and at 1.1 s closed with one
    // callback.
    StepSeconds(0.5);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    StepSeconds(0.6);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

}  // namespace
