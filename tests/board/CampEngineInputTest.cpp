/*
 * Drives CampEngine with injected pointer input and checks which presses select, move, use or
 * unwrap something and which must leave the board alone. Each test places objects on cells, sends
 * presses through the fixture or PressBubble, steps frames so that the engine sees them, and then
 * reads the selection, the engine state and the cells. The cases turn on how long a press lasts,
 * how far it moves, what lies under it and whether the board is suspended.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/CreatureRecorder.h"
#include "board/EngineTestSupport.h"
#include "board/bubbles/Bubble.h"
#include "data/GameConst.h"
#include "data/Static.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using enginetest::EngineFixture;
using State = CampEngine::E_EngineState;

namespace {

constexpr int kTree = 1001;
constexpr int kCoin = 2101;
constexpr int kHouse = 1000;

// Builds the ID with the game's own helper, so expected values follow the same scheme as the
// objects on the board.
int Id(int chain, int level) {
    return Utils::MakeObjectID(chain, level);
}

// A tap action that opens a modal over the board, as a first coin's tutorial does.
class PopupTap : public ObjectBehaviour {
  public:
    void OnTapAction(std::function<void(bool)> onResult) override {
        // The board is suspended before the result is reported, so the engine finishes the tap
        // while already in the suspended state.
        if (CampEngine::Active()) CampEngine::Active()->SetStateSuspend();
        onResult(true);
    }
};

class CampEngineInputTest : public EngineFixture {
  protected:
    // The behaviour is registered and the catalogue filled before any object is made. In the
    // catalogue rows the last field is the merge result, -1 for none, and the third is the size, 4
    // for the 2x2 house.
    void SetUp() override {
        EngineFixture::SetUp();
        CampObjectBase::RegisterBehaviour("CoinConsume", [](engine::GameObject& go) -> ObjectBehaviour* {
            return go.AddComponent<PopupTap>();
        });
        Catalogue({{kTree, 1, 1, 0, false, false, false, 5, Id(kTree, 2)},
                   {kTree, 2, 1, 0, false, false, false, 5, -1},
                   {kCoin, 1, 1, 3, false, false, false, 5, -1},
                   {kHouse, 1, 4, 0, false, false, false, 5, -1}});
        MakeEngine();
    }
    CampObjectBase* Selected() const { return campEngine->SelectedObject(); }
    // Presses a bubble at its place on the screen. One frame passes between press and move, and
    // the hold frames are counted after the move, so the pointer is down for holdFrames + 1 steps.
    void PressBubble(Bubble* bubble, int holdFrames, engine::Vector2 moveBy = {}) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(bubble->transform()->position());
        // Whole pixels, so that a move of 10 px is 10 px exactly.
        engine::Vector2 at = engine::Input::ScreenToWindow({screen.x, screen.y});
        at = {std::round(at.x), std::round(at.y)};
        engine::Input::InjectPointerDown(at);
        Step();
        engine::Input::InjectPointerMove({at.x + moveBy.x, at.y + moveBy.y});
        Step(holdFrames);
        engine::Input::InjectPointerUp({at.x + moveBy.x, at.y + moveBy.y});
        Step();
    }
};

TEST_F(CampEngineInputTest, ShortAndLongPressesToggleTheSelection) {
    struct Case {
        const char* what;
        int holdFrames;
    };
    // 2 frames is a tap; 40 frames (0.67 s) a long press: no tap action, the same toggle.
    const Case cases[] = {{"tap", 2}, {"long press", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CampObjectBase* tree = MakeAt(kTree, 1, 2, 2);
        // The same call selects on the first pass and deselects on the second, so each case tests
        // both directions of the toggle.
        Tap(2, 2, c.holdFrames);
        EXPECT_EQ(Selected(), tree);
        EXPECT_TRUE(highlight->gameObject()->activeSelf());
        EXPECT_EQ(campEngine->CurrentState(), State::IDLE);
        Tap(2, 2, c.holdFrames);
        EXPECT_EQ(Selected(), nullptr);
        EXPECT_FALSE(highlight->gameObject()->activeSelf());
        // Frees cell (2, 2), which the next case uses again.
        tree->Despawn();
    }
}

TEST_F(CampEngineInputTest, ATapOnAnEmptyCellMovesTheSelectedObjectAndSavesIt) {
    CampObjectBase* tree = MakeAt(kTree, 1, 2, 2);
    Tap(2, 2);
    ASSERT_EQ(Selected(), tree);
    Tap(5, 5);
    EXPECT_EQ(At(5, 5), tree);
    EXPECT_EQ(At(2, 2), nullptr);
    EXPECT_EQ(Selected(), nullptr);
    // The position is in the object save at once.
    std::ifstream file(PersistentFile("campobj"));
    // With exceptions turned off, a missing or broken file gives a value that is not an object,
    // and the assertion below reports it.
    const nlohmann::json saved = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(saved.is_object());
    // One record shows that the move changed the existing entry and did not add a second one.
    ASSERT_EQ(saved["listObjects"].size(), 1u);
    EXPECT_EQ(saved["listObjects"][0]["x"], 5);
    EXPECT_EQ(saved["listObjects"][0]["y"], 5);
}

TEST_F(CampEngineInputTest, TapToMoveRefusesAPanAndAHouseOntoTheMissionIsland) {
    // Puts the island's corner on the cell that the test taps next.
    CampEngineConfig::MISSION_ISLAND_ORIGIN_X = 4;
    CampEngineConfig::MISSION_ISLAND_ORIGIN_Y = 4;
    CampObjectBase* house = MakeAt(kHouse, 1, 0, 0);
    Tap(0, 0);
    ASSERT_EQ(Selected(), house);
    // The target cell is empty, so the island rule is the only reason for the refusal.
    Tap(4, 4);
    EXPECT_EQ(At(0, 0), house) << "a house never goes onto the island";
    EXPECT_EQ(Selected(), nullptr) << "the selection is released anyway";

    CampObjectBase* tree = MakeAt(kTree, 1, 3, 0);
    Tap(3, 0);
    ASSERT_EQ(Selected(), tree);
    // The press pans the camera: no move.
    Down(6, 1);
    // Shifts the camera directly between press and release, which is what a pan looks like to the
    // engine. The tree must still be selected at this point, or the check at the end would prove
    // nothing.
    camera->transform()->SetPosition(camera->transform()->position() + engine::Vector3{0.5f, 0, 0});
    Step();
    Up(6, 1);
    EXPECT_EQ(At(3, 0), tree);
}

TEST_F(CampEngineInputTest, ACreaturePressDeselectsTheObjectSoALaterTapMovesNothing) {
    int fakeCreature = 0;
    // The pointer serves only as an identity. There is no creature behind it, so nothing in this
    // test may dereference it.
    auto* creature = reinterpret_cast<DragonBase*>(&fakeCreature);
    auto creatures = boardtest::CreatureRecorder::Install();
    creatures->creatureUnderCollider = creature;
    // This refers to the recorder's own list, so it grows with each call and needs the recorder to
    // stay alive.
    const std::vector<std::string>& calls = creatures->calls;
    engine::GameObject* skin = engine::GameObject::Create("CreatureSkin");
    skin->SetTag(std::string(GameConst::TAG_CREATURE));
    skin->AddComponent<engine::BoxCollider2D>(engine::Vector2{0.3f, 0.3f});
    const engine::Vector3 at = board->GetCell(6, 6)->displayPos;
    const engine::Vector2 cellPx = CellPixel(6, 6);
    const engine::Vector3 centre = camera->ScreenToWorldPoint(
        {cellPx.x, static_cast<float>(engine::Input::screenHeight()) - cellPx.y, 0});
    skin->transform()->SetPosition({centre.x, centre.y, at.z});

    CampObjectBase* tree = MakeAt(kTree, 1, 2, 2);
    Tap(2, 2);
    ASSERT_EQ(Selected(), tree);
    Tap(6, 6);  // a short press on the creature selects it
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"select"}));
    // Tapping the creature again toggles it off; a drag end never comes without a drag.
    Tap(6, 6);
    EXPECT_EQ(calls, (std::vector<std::string>{"select", "deselect"}));
    // An empty cell is where a selected tree would go, so the tree staying put proves that the
    // creature press really released it.
    Tap(1, 5);
    EXPECT_EQ(At(2, 2), tree);
    EXPECT_EQ(At(1, 5), nullptr);
}

TEST_F(CampEngineInputTest, APopupOpenedByATapKeepsTheBoardStillUntilEveryHoldIsGiven) {
    CampObjectBase* coin = MakeAt(kCoin, 1, 1, 1);
    CampObjectBase* tree = MakeAt(kTree, 1, 4, 4);
    Tap(1, 1);
    // The behaviour reported success, so the coin is consumed even though the board was suspended
    // during the tap.
    EXPECT_TRUE(coin->IsTerminated()) << "the coin was used";
    EXPECT_EQ(campEngine->CurrentState(), State::SUSPEND);
    // Taps meant for the popup never reach the board.
    Tap(4, 4);
    EXPECT_EQ(Selected(), nullptr);
    // A second modal over the first: closing one keeps the board still.
    campEngine->SetStateSuspend();
    campEngine->SetStateIdle();
    EXPECT_EQ(campEngine->CurrentState(), State::SUSPEND);
    Tap(4, 4);
    EXPECT_EQ(Selected(), nullptr);
    campEngine->SetStateIdle();
    EXPECT_EQ(campEngine->CurrentState(), State::IDLE);
    Tap(4, 4);
    EXPECT_EQ(Selected(), tree);
}

TEST_F(CampEngineInputTest, APressThatBeganOnTheUiNeverReachesTheBoard) {
    // The event system exists only in this test, as presses can be caught by the UI only when
    // there is one.
    auto events = std::make_unique<engine::EventSystem>(world());
    engine::GameObject* canvasObj = engine::GameObject::Create("Canvas");
    canvasObj->AddComponent<engine::Canvas>();
    engine::GameObject* panel = engine::GameObject::Create("Panel", canvasObj->transform());
    panel->AddComponent<engine::Image>();
    // Large enough to cover every cell, so the tap below is sure to begin on the panel.
    panel->GetComponent<engine::RectTransform>()->SetSizeDelta({5000, 5000});
    CampObjectBase* tree = MakeAt(kTree, 1, 2, 2);
    Tap(2, 2);
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_EQ(campEngine->CurrentState(), State::IDLE);
    // Repeats the same tap without the panel, which shows that the panel alone had blocked it.
    panel->SetActive(false);
    Tap(2, 2);
    EXPECT_EQ(Selected(), tree);
    // Destroying the canvas takes the panel with it, and both go before the event system does.
    engine::Object::DestroyImmediate(canvasObj);
    events.reset();
}

TEST_F(CampEngineInputTest, APressWhoseReleaseWasLostEndsWhenThePointerIsFoundUp) {
    MakeAt(kTree, 1, 2, 2);
    Down(2, 2);
    EXPECT_EQ(campEngine->CurrentState(), State::HOVERINGOBJECT);
    // Forgets the pressed pointer without sending a release, so the engine has to notice by itself
    // that the pointer is up.
    engine::Input::Reset();
    Step();
    EXPECT_EQ(campEngine->CurrentState(), State::IDLE);
}

TEST_F(CampEngineInputTest, ABubblePressUnwrapsOnlyWhenShortAndStill) {
    struct Case {
        const char* what;
        int holdFrames;
        float movePx;
        bool unwraps;
    };
    // Each limit is tested from both sides: 10 px still counts as still and 11 px does not, and 62
    // hold frames are just over a second at 60 frames a second.
    const Case cases[] = {
        {"short and still", 10, 0, true},
        {"10 px is no drag", 10, 10, true},
        {"11 px is a drag", 10, 11, false},
        {"held a second", 62, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CampObjectBase* tree = Make(kTree, 1);
        Bubble* bubble = BubbleManager::Instance()->WrapAndSpawn(tree, board->GetCell(3, 3)->displayPos, 0);
        PressBubble(bubble, c.holdFrames, {c.movePx, 0});
        // Being on a cell is the sign of a successful unwrap, since a wrapped object has none.
        EXPECT_EQ(tree->IsAssignedToCell(), c.unwraps);
        EXPECT_EQ(campEngine->CurrentState(), State::IDLE);
        // A bubble that was not unwrapped is still alive and would lie under the next case's
        // press.
        if (!c.unwraps) BubbleManager::Instance()->Despawn(bubble);
        tree->Despawn();
        // More than a second, so the burst ends before the next bubble is made.
        Step(70);
    }
}

TEST_F(CampEngineInputTest, ARefusedUnwrapLeavesTheBoardAndTheBubbleAsTheyWere) {
    // Room for the 2x2 house and four more cells: five trees do not fit.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Leaves the four cells from (4, 4) to (5, 5) free for the house, and (0, 0) to (3, 0)
            // as the spare ones.
            const bool houseRoom = x >= 4 && x < 6 && y >= 4 && y < 6;
            const bool spare = y == 0 && x < 4;
            if (!houseRoom && !spare) MakeAt(kTree, 2, x, y);
        }
    // Six objects fit into a single bubble, so the first bubble returned holds them all.
    std::vector<CampObjectBase*> held = {Make(kHouse, 1)};
    for (int i = 0; i < 5; ++i)
        held.push_back(Make(kTree, 1));
    Bubble* bubble =
        BubbleManager::Instance()->WrapAndSpawn(held, board->GetCell(5, 5)->displayPos, 0).front();
    engine::LogCapture capture;
    PressBubble(bubble, 5);
    // The house would use four of the eight free cells, and the four left cannot take five trees.
    EXPECT_TRUE(capture.Contains("[Bubble] Can't unwrap... remainCellCount:4  < bubble has 6 items + 2"));
    EXPECT_EQ(bubble->GetContainItemCount(), 6);
    // No object may be left half unwrapped: each one is still off the board and still a child of
    // the bubble.
    for (CampObjectBase* obj : held) {
        EXPECT_FALSE(obj->IsAssignedToCell());
        EXPECT_EQ(obj->data->x, -1);
        EXPECT_EQ(obj->transform()->parent(), bubble->transform());
    }
    // Still eight free cells, so the house, which would have fitted, was not left on the board
    // either.
    EXPECT_EQ(board->GetEmptyCellCount(), 8);
}

}  // namespace
