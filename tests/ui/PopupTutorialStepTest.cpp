/*
 * Opens the tutorial step popups one after another through the shared popup manager and follows
 * each from pop-in to closing. A table ties a resource id to the expected page and class, and the
 * loop shows the popup, lets time pass until the panel has its full size, then presses one of the
 * two buttons. The cases alternate between those buttons, so both ways of closing are covered
 * across the table.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/BoardServices.h"
#include "content/TutorialContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "framework/E_Resource.h"
#include "framework/PopupManager.h"
#include "framework/ShellFixture.h"
#include "ui/PopupTutorialSteps.h"

namespace {

using Vornalis::E_Resource;

// Gives the table a plain function pointer per class, so a class can be checked at run time. The
// cast also succeeds for a class derived from TStep, and a null popup gives false.
template <class TStep>
bool Is(PopupTutorialStep* popup) {
    return dynamic_cast<TStep*>(popup) != nullptr;
}

class PopupTutorialStepTest : public framework_testing::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Registration has to come before a test asks the manager for one of these popups.
        TutorialContent::Register();
    }
    void TearDown() override {
        // The services are reached through a shared accessor and not owned by the fixture, so they
        // are reset here and do not carry over into the next test.
        BoardServices::Current().Reset();
        ShellFixture::TearDown();
    }
    // Searches all descendants depth first, leaving out the starting transform itself. Inactive
    // children count as well, and the name must match in full, so "img_tutorial_010_1" is not
    // found by "img_tutorial_010".
    static bool HasChild(engine::Transform* t, const std::string& name) {
        for (int i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->gameObject()->name() == name || HasChild(t->GetChild(i), name)) return true;
        return false;
    }
};

// Each step popup opens under its id as its own class with its page, pops in, and either button closes it.
TEST_F(PopupTutorialStepTest, EachStepPopupShowsItsPageAndClosesOnEitherButton) {
    struct Case {
        E_Resource id;
        const char* page;
        bool byClose;
        bool (*isItsClass)(PopupTutorialStep*);
    };
    const Case cases[] = {
        {E_Resource::PopupMergeTutorial, "img_tutorial_001", false, &Is<PopupMergeTutorial>},
        {E_Resource::PopupTutorialArea1_0, "img_tutorial_014", true, &Is<PopupTutorialArea1_0>},
        {E_Resource::PopupTutorialArea1_1, "img_tutorial_006", false, &Is<PopupTutorialArea1_1>},
        {E_Resource::PopupTutorialCoinAppear00, "img_tutorial_011", true, &Is<PopupTutorialCoinAppear00>},
        {E_Resource::PopupTutorialCoinAppear01, "img_tutorial_013", false, &Is<PopupTutorialCoinAppear01>},
        {E_Resource::PopupTutorialDragonSleep00, "img_tutorial_010_1", true, &Is<PopupTutorialDragonSleep00>},
        {E_Resource::PopupTutorialDragonSleep01, "img_tutorial_010_2", false,
         &Is<PopupTutorialDragonSleep01>},
        {E_Resource::PopupTutorialDragonSleep02, "img_tutorial_010_3", true, &Is<PopupTutorialDragonSleep02>},
        {E_Resource::PopupTutorialDragonSleep03, "img_tutorial_010_4", false,
         &Is<PopupTutorialDragonSleep03>},
        {E_Resource::PopupTutorialMission04_0, "img_tutorial_002", true, &Is<PopupTutorialMission04_0>},
        {E_Resource::PopupTutorialMission04_1, "img_tutorial_003", false, &Is<PopupTutorialMission04_1>},
        {E_Resource::PopupTutorialMission05_0, "img_tutorial_004", true, &Is<PopupTutorialMission05_0>},
        {E_Resource::PopupTutorialMission05_1, "img_tutorial_005", false, &Is<PopupTutorialMission05_1>},
        {E_Resource::PopupTutorialMission06, "img_tutorial_007", true, &Is<PopupTutorialMission06>},
        {E_Resource::PopupTutorialMission07, "img_tutorial_008", false, &Is<PopupTutorialMission07>},
        {E_Resource::PopupTutorialRainyStarted, "img_tutorial_009", true, &Is<PopupTutorialRainyStarted>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        auto* popup = PopupManager::Instance()->Show<PopupTutorialStep>(c.id);
        // A popup that fails to open ends the whole test here, since the checks below would
        // dereference null.
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(c.isItsClass(popup));
        EXPECT_TRUE(HasChild(popup->transform(), c.page));
        EXPECT_EQ(PopupManager::Instance()->currentPopup(), popup);
        int hidden = 0;
        // The delegate refers to a local of this loop pass, so the popup has to be closed before
        // the pass ends.
        popup->delegateOnHide = [&hidden] { ++hidden; };
        // One second outlasts the pop-in, so the scale can be compared with its final value of 1.
        StepSeconds(1);
        EXPECT_FLOAT_EQ(popup->popupPanel->transform()->localScale().x, 1.0f);
        (c.byClose ? popup->buttonClose : popup->buttonPlay)->onClick()();
        // No step runs between the press and this check: the delegate must be called within the
        // click itself, and once.
        EXPECT_EQ(hidden, 1);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        // The closed popup must also stop taking presses, or a late one could close it twice.
        EXPECT_FALSE(popup->buttonPlay->interactable());
    }
}

}  // namespace
