/*
 * Checks the lobby's board camera, first the bounds calculation alone and then the running camera
 * driven by injected pointer and wheel input. The fixture sets the board size, opens the lobby and
 * takes the camera and its touch component from it. Each injected event is followed by a stepped
 * frame, and the tests then compare the camera's position and size with the bounds or with the
 * position before the drag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "content/ContentUi.h"
#include "content/LobbyScene.h"
#include "data/CampEngineConfig.h"
#include "data/CampGeometry.h"
#include "data/StartUpFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/TouchCamera.h"
#include "engine/ui/Canvas.h"
#include "scenes/Lobby.h"
#include "scenes/SceneParameterBase.h"
#include "scenes/SceneTransitionManager.h"

namespace {

// The expected extent is found the slow way, by visiting each cell's world position, so it does
// not rely on which cells happen to be the outermost.
TEST(LobbySceneBounds, CoverEveryCellOfTheBoardWithTheMargin) {
    struct Case {
        int width, height;
    };
    // The 0x0 row is measured as a single cell, because the loops below run at least once in each
    // direction.
    const Case cases[] = {{1, 1}, {10, 10}, {35, 42}, {3, 60}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        engine::Rect r = LobbyScene::BoardCameraBounds(c.width, c.height);
        float m = LobbyScene::kBoardCameraMargin;
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (int y = 0; y < std::max(1, c.height); ++y)
            for (int x = 0; x < std::max(1, c.width); ++x) {
                engine::Vector3 p = CampGeometry::CellPositionToWorldPosition(x, y);
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
        // Exactly the cells' extent grown by the margin on every side.
        EXPECT_NEAR(r.xMin(), minX - m, 1e-4);
        EXPECT_NEAR(r.xMax(), maxX + m, 1e-4);
        EXPECT_NEAR(r.yMin(), minY - m, 1e-4);
        EXPECT_NEAR(r.yMax(), maxY + m, 1e-4);
    }
}

// The lobby shown as after Play: its board camera pans and zooms, within the board and the limits, and
// leaves presses on the lobby's interface alone.
class LobbyBoardCameraTest : public StartUpFixture {
  protected:
    void SetUp() override {
        StartUpFixture::SetUp();
        // A board of the shipped size: the camera's bounds follow the board that is built.
        savedWidth = CampEngineConfig::WIDTH;
        savedHeight = CampEngineConfig::HEIGHT;
        CampEngineConfig::WIDTH = LobbyScene::kShippedBoardWidth;
        CampEngineConfig::HEIGHT = LobbyScene::kShippedBoardHeight;
        // Opening the lobby builds the board, so the size has to be set before this call.
        ASSERT_TRUE(OpenLobby());
        lobby = Lobby::Instance();
        board = lobby->mainCamera.Get();
        ASSERT_NE(board, nullptr);
        touch = board->GetComponent<engine::TouchCamera>();
        ASSERT_NE(touch, nullptr);
    }
    engine::Vector3 Where() const { return board->transform()->position(); }
    // Moves the pointer in five equal parts with a frame after each. From {270, 480} to {370, 530}
    // each part is 20 pixels across and 10 down, and the last lands exactly on the target before
    // the release.
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        engine::Input::InjectPointerDown(from);
        Step();
        for (int i = 1; i <= 5; ++i) {
            engine::Input::InjectPointerMove(from + (to - from) * (static_cast<float>(i) / 5));
            Step();
        }
        engine::Input::InjectPointerUp(to);
        Step();
    }

    void TearDown() override {
        StartUpFixture::TearDown();
        CampEngineConfig::WIDTH = savedWidth;
        CampEngineConfig::HEIGHT = savedHeight;
    }
    int savedWidth = 0, savedHeight = 0;
    Lobby* lobby = nullptr;
    engine::Camera* board = nullptr;
    engine::TouchCamera* touch = nullptr;
};

TEST_F(LobbyBoardCameraTest, PansAndZoomsInsideTheShippedBoard) {
    engine::Rect bounds =
        LobbyScene::BoardCameraBounds(LobbyScene::kShippedBoardWidth, LobbyScene::kShippedBoardHeight);
    EXPECT_EQ(touch->panBounds(), bounds);
    ASSERT_TRUE(board->isActiveAndEnabled());

    engine::Vector3 start = Where();
    float u = board->unitsPerPixel();
    Drag({270, 480}, {370, 530});
    // The board follows the finger, so the camera goes the other way: 100 pixels right moves it
    // left by 100 units-per-pixel. Screen y grows downwards, so 50 pixels down moves it up in the
    // world.
    EXPECT_NEAR(Where().x, start.x - 100 * u, 1e-3);
    EXPECT_NEAR(Where().y, start.y + 50 * u, 1e-3);
    EXPECT_EQ(Where().z, start.z);

    // However far it is dragged or zoomed out, the view stays on the board.
    for (int i = 0; i < 6; ++i)
        Drag({500, 900}, {40, 40});
    engine::Input::InjectWheel({0, -30});
    Step();
    EXPECT_FLOAT_EQ(board->orthographicSize(), LobbyScene::kBoardCameraMaxSize);
    // The orthographic size is half the view's height, and the aspect turns it into half the
    // width. The view's edges are checked, not just its centre, because a centre inside the bounds
    // could still show what lies beyond them.
    float halfH = board->orthographicSize(), halfW = halfH * board->aspect();
    EXPECT_GE(Where().x - halfW, bounds.xMin() - 1e-3);
    EXPECT_LE(Where().x + halfW, bounds.xMax() + 1e-3);
    EXPECT_GE(Where().y - halfH, bounds.yMin() - 1e-3);
    EXPECT_LE(Where().y + halfH, bounds.yMax() + 1e-3);
    // Twice the earlier wheel travel the other way, enough to cross the whole range and stop at
    // the lower limit.
    engine::Input::InjectWheel({0, 60});
    Step();
    EXPECT_FLOAT_EQ(board->orthographicSize(), LobbyScene::kBoardCameraMinSize);
}

TEST_F(LobbyBoardCameraTest, APressOnTheLobbyInterfaceDoesNotPanTheBoard) {
    engine::Canvas* canvas = nullptr;
    for (engine::Canvas* c : lobby->gameObject()->GetComponentsInChildren<engine::Canvas>())
        if (c->gameObject()->name() == "LobbyCanvas") canvas = c;
    ASSERT_NE(canvas, nullptr);
    // A HUD button at the bottom of the screen.
    ContentUi::MakeButton("Shop", canvas->transform(), "Shop", {300, 120}, {0, -560}, engine::Color::white);
    Step();
    engine::Vector3 start = Where();
    Drag({270, 900}, {470, 900});
    EXPECT_EQ(Where(), start);
    // The same sideways drag begun 200 pixels higher, off the button, does pan. This shows that
    // the button held the first drag back, not a camera that could not move.
    Drag({270, 700}, {470, 700});
    EXPECT_NEAR(Where().x, start.x - 200 * board->unitsPerPixel(), 1e-3);
}

}  // namespace
