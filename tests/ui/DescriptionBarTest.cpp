/*
 * Checks what the description bar shows as its subject changes between an object, a quest and
 * nothing. The fixture wires a bar by hand from bare engine objects over a 4 by 4 board, and puts
 * two objects of one chain on it, one to be shown and one to carry the quest. Tests call the bar's
 * Show methods, then raise object events or button clicks and read back its type, texts and
 * buttons. The shown object reaches the bar through its events, so a view that replaces it has to
 * drop that listener. The stamina line is tested without the fixture, since it depends on its two
 * numbers alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SingleQuestInfoSource.h"
#include "board/ObjectTestSupport.h"
#include "board/objects/EVT_OBJECT.h"
#include "data/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/InterfaceTexts.h"
#include "ui/UIDescriptionBar.h"
#include "ui/UIDescriptionBar_Module_Buttons.h"
#include "ui/UIServices.h"

namespace {

using objecttest::ObjectFixture;

constexpr int kFlower = 1102;

class DescriptionBarTest : public ObjectFixture {
  protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        // The catalogue and the board come first, because the objects made below use exactly these
        // two pairs and stand on cells of that board.
        Catalogue({{kFlower, 1}, {kFlower, 2}});
        MakeBoard(4, 4);
        flower = MakeAt(kFlower, 1, 0, 0);
        statue = MakeAt(kFlower, 2, 1, 0);
        ASSERT_TRUE(flower && statue);
        engine::GameObject* root = engine::GameObject::Create("UIDescriptionBar");
        // The root stays inactive while its children are built and the bar's fields are filled. It
        // is activated once everything is wired, and Init follows that, so neither step meets a
        // half-filled bar.
        root->SetActive(false);
        auto text = [root](const char* name) {
            return engine::GameObject::Create(name, root->transform())->AddComponent<engine::Text>();
        };
        bar = root->AddComponent<UIDescriptionBar>();
        bar->textMain = text("TextMain");
        bar->textSub = text("TextSub");
        bar->textQuestTitle = text("TextQuestTitle");
        bar->textQuestMain = text("TextQuestMain");
        bar->textQuestSub = text("TextQuestSub");
        bar->canvasGroupNormalAll =
            engine::GameObject::Create("Normal", root->transform())->AddComponent<engine::CanvasGroup>();
        bar->canvasGroupQuestAll =
            engine::GameObject::Create("Quest", root->transform())->AddComponent<engine::CanvasGroup>();
        bar->canvasGroupNormalPanelOnly =
            engine::GameObject::Create("Panel", root->transform())->AddComponent<engine::CanvasGroup>();
        engine::GameObject* toggle = engine::GameObject::Create("Toggle", root->transform());
        bar->btnShowAndHide = toggle->AddComponent<engine::Button>();
        bar->rectShowAndHide = toggle->AddComponent<engine::RectTransform>();
        auto* module = engine::GameObject::Create("Buttons", root->transform())
                           ->AddComponent<UIDescriptionBar_Module_Buttons>();
        module->btnSell =
            engine::GameObject::Create("Sell", module->transform())->AddComponent<engine::Button>();
        module->btnTrash =
            engine::GameObject::Create("Trash", module->transform())->AddComponent<engine::Button>();
        bar->moduleFunctionButtons = module;
        root->SetActive(true);
        bar->Init();
        // The quest hangs on the statue alone. Its 1 and 3 are the progress and the goal that the
        // quest view later prints as "1/3".
        UIServices::SetQuests(
            std::make_unique<SingleQuestInfoSource>(statue, UIDescriptionBar::QuestInfo{0, 0, 1, 3, 0, 0}));
        idle = Utils::GetLocalString(UIDescriptionBar::IDLE_STRING_ID);
    }
    void TearDown() override {
        // The quest source was given a pointer to the statue, so it is dropped before the base
        // fixture takes the board down.
        UIServices::SetQuests(nullptr);
        ObjectFixture::TearDown();
    }
    std::string Main() const { return bar->textMain->text(); }

    CampObjectBase* flower = nullptr;
    CampObjectBase* statue = nullptr;
    UIDescriptionBar* bar = nullptr;
    std::string idle;
};

TEST_F(DescriptionBarTest, TheShownObjectLeavingReturnsTheIdlePrompt) {
    // The same object serves all three events. Each pass has to show it again, because the event
    // before has already emptied the bar. The price of 25 is positive, which is what brings up the
    // sell button whose disappearance is checked afterwards.
    for (EVT_OBJECT evt : {EVT_OBJECT::MERGED, EVT_OBJECT::BUBBLED, EVT_OBJECT::TERMINATED}) {
        flower->_objectSpec.price = 25;
        bar->ShowCampObjectInfo(*flower);
        ASSERT_EQ(bar->currentType, E_DESCTYPE::OBJECT);
        EXPECT_TRUE(bar->moduleFunctionButtons->btnSell->gameObject()->activeSelf());
        flower->OnObjectEvt(evt);
        EXPECT_EQ(bar->currentType, E_DESCTYPE::NONE) << static_cast<int>(evt);
        EXPECT_EQ(Main(), idle);
        EXPECT_FALSE(bar->moduleFunctionButtons->btnSell->gameObject()->activeSelf());
        EXPECT_EQ(bar->moduleFunctionButtons->currentMode, E_DESCTYPE::NONE);
    }
}

TEST_F(DescriptionBarTest, AQuestViewLeavesNoListenerOnTheObjectShownBefore) {
    bar->ShowCampObjectInfo(*flower);
    // The quest view replaces the object view with no event from the flower in between. A listener
    // left on the flower would let the MERGED event below reset the bar to NONE.
    bar->ShowQuestInfo(*statue);
    ASSERT_EQ(bar->currentType, E_DESCTYPE::QUEST);
    EXPECT_EQ(bar->textQuestMain->text(), "UNDEFINED  1/3");
    EXPECT_EQ(bar->textQuestSub->text(), "Reward : Undefined");
    flower->OnObjectEvt(EVT_OBJECT::MERGED);
    EXPECT_EQ(bar->currentType, E_DESCTYPE::QUEST);  // the quest stays on view
    EXPECT_EQ(bar->textQuestTitle->text(), "UNDEFINED");
}

TEST_F(DescriptionBarTest, TogglingTwiceRestoresTheArrow) {
    engine::Transform* arrow = bar->rectShowAndHide->transform();
    float first = arrow->localScale().x;
    // The first pair of brackets fetches the click event and the second raises it, as a press
    // would. The arrow turns by a change of sign in its x scale, so two clicks give back exactly
    // the first value and no tolerance is needed.
    bar->btnShowAndHide->onClick()();
    EXPECT_EQ(arrow->localScale().x, -first);
    EXPECT_FALSE(bar->canvasGroupNormalPanelOnly->interactable());
    bar->btnShowAndHide->onClick()();
    EXPECT_EQ(arrow->localScale().x, first);
    EXPECT_TRUE(bar->canvasGroupNormalPanelOnly->interactable());
}

// A new dragon's start bonus puts its stamina above its maximum; the line still reads both as they stand.
TEST(DescriptionBarStaminaTest, TheLineShowsStaminaAndMaximumAsTheyStand) {
    struct Case {
        int current, maximum;
        const char* line;
    } cases[] = {
        {16, 12, "stamina left : 16 (of 12)."},
        {12, 12, "stamina left : 12 (of 12)."},
        {0, 12, "stamina left : 0 (of 12)."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIDescriptionBar::StaminaLine(c.current, c.maximum), c.line)
            << c.current << "/" << c.maximum;
    // The Korean text keeps both placeholders in the same order, so the current stamina still
    // fills {0} and the maximum {1}.
    EXPECT_EQ(InterfaceTexts::Get("stamina left : {0} (of {1}).", true), "남은 기력 : {0} ({1} 중).");
}

}  // namespace
