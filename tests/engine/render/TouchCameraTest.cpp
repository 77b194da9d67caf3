#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/TouchCamera.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

// A 540x960 screen; the camera starts at (0, 0) with size 5, so one pixel is 10/960 world units.
class TouchCameraTest : public engine::testing::WorldFixture {
  protected:
    static constexpr float kUnit = 10.0f / 960.0f;

    void SetUp() override {
        WorldFixture::SetUp();
        TweenManager::Instance().Clear();
        TweenManager::AttachTo(world());
        events = std::make_unique<EventSystem>(world());
        camObj = GameObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform()->SetPosition({0, 0, -10});
        cam = camObj->AddComponent<Camera>();
        cam->SetOrthographicSize(5);
        touch = camObj->AddComponent<TouchCamera>();
        Step();
    }
    void TearDown() override {
        events.reset();
        TweenManager::Instance().Clear();
        WorldFixture::TearDown();
    }

    Vector2 CamXY() const {
        Vector3 p = camObj->transform()->position();
        return {p.x, p.y};
    }
    // Window pixels (origin top-left), one event per frame.
    void Down(float x, float y) {
        Input::InjectPointerDown({x, y});
        Step();
    }
    void Move(float x, float y) {
        Input::InjectPointerMove({x, y});
        Step();
    }
    void Up(float x, float y) {
        Input::InjectPointerUp({x, y});
        Step();
    }
    // Press at `from`, move in `steps` equal steps to `to`, release there.
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        Down(from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / steps;
            Move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        }
        Up(to.x, to.y);
    }
    Vector3 WorldUnder(Vector2 window) const {
        Vector2 s = Input::WindowToScreen(window);
        return cam->ScreenToWorldPoint({s.x, s.y, 0});
    }

    std::unique_ptr<EventSystem> events;
    GameObject* camObj = nullptr;
    Camera* cam = nullptr;
    TouchCamera* touch = nullptr;
};

TEST_F(TouchCameraTest, DragPansTheWorldWithTheFingerAndStopsAtTheBounds) {
    struct Case {
        const char* what;
        bool bounded;
        Rect bounds;
        Vector2 from, to;
        Vector2 camera;  // where the camera ends
    };
    // The view is 5.625 x 10 units. Dragging the finger right moves the camera left; down (window y grows)
    // moves it up.
    const Case cases[] = {
        {"free drag right and down", false, {}, {270, 480}, {366, 576}, {-96 * kUnit, 96 * kUnit}},
        {"free drag left and up", false, {}, {300, 500}, {108, 116}, {192 * kUnit, -384 * kUnit}},
        {"clamped on the left edge", true, {-4, -20, 20, 40}, {100, 480}, {500, 480}, {-4 + 2.8125f, 0}},
        {"clamped on the top edge", true, {-20, -6, 40, 12.5f}, {270, 100}, {270, 900}, {0, 6.5f - 5}},
        {"bounds narrower than the view: centred", true, {1, -20, 3, 40}, {100, 480}, {400, 480}, {2.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camObj->transform()->SetPosition({0, 0, -10});
        if (c.bounded)
            touch->SetPanBounds(c.bounds);
        else
            touch->ClearPanBounds();
        Drag(c.from, c.to);
        EXPECT_NEAR(CamXY().x, c.camera.x, 1e-3);
        EXPECT_NEAR(CamXY().y, c.camera.y, 1e-3);
        EXPECT_EQ(camObj->transform()->position().z, -10);
    }
}

TEST_F(TouchCameraTest, TheWorldPointUnderThePressStaysUnderTheFinger) {
    Vector3 grabbed = WorldUnder({200, 300});
    Down(200, 300);
    Move(230, 320);
    Move(260, 390);
    Vector3 now = WorldUnder({260, 390});
    EXPECT_NEAR(now.x, grabbed.x, 1e-3);
    EXPECT_NEAR(now.y, grabbed.y, 1e-3);
    // Coming back after being stopped by a bound moves the camera at once (no dead zone).
    touch->SetPanBounds({-10, -10, 20, 20});
    Move(1000, 390);
    float stopped = CamXY().x;
    EXPECT_NEAR(stopped, -10 + 2.8125f, 1e-3);
    Move(990, 390);
    EXPECT_NEAR(CamXY().x, stopped + 10 * kUnit, 1e-3);
    Up(990, 390);
}

TEST_F(TouchCameraTest, TapsAndSmallWobblesMoveNothing) {
    struct Case {
        const char* what;
        std::vector<Vector2> moves;  // after the press at (270, 480); released at the last one
        bool pans;
    };
    const Case cases[] = {
        {"pure tap", {}, false},
        {"wobble inside the threshold", {{275, 483}, {264, 476}, {278, 480}}, false},
        {"exactly the threshold", {{280, 480}}, false},
        {"just past the threshold", {{281, 480}}, true},
        {"out and back", {{330, 480}, {270, 480}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camObj->transform()->SetPosition({0, 0, -10});
        int began = 0;
        int token = touch->onPanBegin().Add([&] { ++began; });
        Down(270, 480);
        Vector2 last{270, 480};
        for (Vector2 m : c.moves) {
            Move(m.x, m.y);
            last = m;
        }
        Up(last.x, last.y);
        EXPECT_EQ(touch->isPanning(), c.pans) << "in the release frame";
        EXPECT_EQ(began, c.pans ? 1 : 0);
        if (!c.pans) {
            EXPECT_EQ(CamXY(), Vector2(0, 0));
        }
        Step();
        EXPECT_FALSE(touch->isPanning()) << "after the release frame";
        touch->onPanBegin().Remove(token);
    }
    // A pan that passes the threshold catches up with the finger from the press on.
    camObj->transform()->SetPosition({0, 0, -10});
    Down(270, 480);
    Move(281, 480);
    EXPECT_NEAR(CamXY().x, -11 * kUnit, 1e-4);
    Up(281, 480);
}

TEST_F(TouchCameraTest, WheelZoomsWithinTheLimitsAroundThePointer) {
    touch->SetZoomLimits(2, 8);
    struct Case {
        float wheel;  // one event of this many steps
        float size;   // expected size after it, from 5
    };
    const Case cases[] = {
        {1, 5 / 1.1f}, {-1, 5 * 1.1f}, {3, 5 / (1.1f * 1.1f * 1.1f)}, {20, 2},  // the closest limit
        {-20, 8},                                                               // the farthest limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wheel);
        cam->SetOrthographicSize(5);
        camObj->transform()->SetPosition({0, 0, -10});
        Input::InjectPointerMove({100, 200});
        Step();
        Vector3 under = WorldUnder({100, 200});
        Input::InjectWheel({0, c.wheel});
        Step();
        EXPECT_NEAR(cam->orthographicSize(), c.size, 1e-4);
        Vector3 after = WorldUnder({100, 200});
        EXPECT_NEAR(after.x, under.x, 1e-3) << "the point under the pointer stays";
        EXPECT_NEAR(after.y, under.y, 1e-3);
    }
    // A wheel or pinch that is not a number zooms nothing.
    Input::InjectWheel({0, std::numeric_limits<float>::quiet_NaN()});
    Input::InjectPinch(std::numeric_limits<float>::infinity());
    Step();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 8);
    // Limits given the other way round are the same limits; setting them clamps the camera at once.
    touch->SetZoomLimits(3, 1);
    EXPECT_FLOAT_EQ(touch->minOrthographicSize(), 1);
    EXPECT_FLOAT_EQ(touch->maxOrthographicSize(), 3);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 3);
}

TEST_F(TouchCameraTest, PinchZoomsWithinTheLimitsAroundItsCentre) {
    touch->SetZoomLimits(1, 10);
    touch->SetPinchPixelsPerHalving(300);
    struct Case {
        float delta;  // fingers apart (+) or together (-), in pixels
        float size;
    };
    const Case cases[] = {
        {300, 2.5f}, {-300, 10}, {150, 5 / std::sqrt(2.0f)}, {900, 1}, {-75, 5 * std::pow(2.0f, 0.25f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        cam->SetOrthographicSize(5);
        camObj->transform()->SetPosition({0, 0, -10});
        Vector3 under = WorldUnder({400, 700});
        Input::InjectPinch(c.delta, {400, 700});
        Step();
        EXPECT_NEAR(cam->orthographicSize(), c.size, 1e-4);
        EXPECT_EQ(Input::touchCount(), 2);
        Vector3 after = WorldUnder({400, 700});
        EXPECT_NEAR(after.x, under.x, 1e-3);
        EXPECT_NEAR(after.y, under.y, 1e-3);
    }
}

TEST_F(TouchCameraTest, ZoomingOutNearTheBoundsKeepsTheViewInside) {
    touch->SetPanBounds({-6, -12, 12, 24});
    touch->SetZoomLimits(1, 20);
    camObj->transform()->SetPosition({3, 7, -10});
    Input::InjectPointerMove({0, 0});
    Step();
    Input::InjectWheel({0, -3});
    Step();
    float size = cam->orthographicSize();
    EXPECT_GT(size, 5);
    float halfW = size * 540.0f / 960.0f;
    EXPECT_GE(CamXY().x - halfW, -6 - 1e-3);
    EXPECT_LE(CamXY().x + halfW, 6 + 1e-3);
    EXPECT_LE(CamXY().y + size, 12 + 1e-3);
    // Wider than the bounds on both axes: the view is centred on them.
    Input::InjectWheel({0, -40});
    Step();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 20);
    EXPECT_NEAR(CamXY().x, 0, 1e-4);
    EXPECT_NEAR(CamXY().y, 0, 1e-4);
}

TEST_F(TouchCameraTest, APinchDuringAPressDoesNotMakeThePanJump) {
    Down(270, 480);
    Move(330, 480);  // panning
    float x = CamXY().x;
    // The pointer follows one finger while both pinch: no pan in that frame, and none for its movement.
    Input::InjectPointerMove({400, 480});
    Input::InjectPinch(60, {300, 480});
    Step();
    float size = cam->orthographicSize();
    EXPECT_LT(size, 5);
    float afterPinch = CamXY().x;
    Move(410, 480);
    EXPECT_NEAR(CamXY().x, afterPinch - 10 * cam->unitsPerPixel(), 1e-4);
    Up(410, 480);
    EXPECT_NE(x, afterPinch);
}

TEST_F(TouchCameraTest, TheDragHoldDropsThePanInProgressUntilThePressEnds) {
    Down(270, 480);
    Move(300, 480);
    ASSERT_TRUE(touch->isPanning());
    Vector2 held = CamXY();
    touch->SetDragHold(true);
    EXPECT_FALSE(touch->isPanning());
    Move(350, 500);
    EXPECT_EQ(CamXY(), held);
    // Letting go of the hold does not give this press back its pan.
    touch->SetDragHold(false);
    Move(400, 520);
    EXPECT_EQ(CamXY(), held);
    Up(400, 520);
    // The next press pans again, even when the hold was left on.
    touch->SetDragHold(true);
    Drag({270, 480}, {370, 480});
    EXPECT_FALSE(touch->dragHold());
    EXPECT_NEAR(CamXY().x, held.x - 100 * kUnit, 1e-3);
    // Held from the press on (an object was pressed): the press never pans.
    Down(270, 480);
    touch->SetDragHold(true);
    Move(370, 480);
    Move(470, 480);
    Up(470, 480);
    EXPECT_NEAR(CamXY().x, held.x - 100 * kUnit, 1e-3);
}

TEST_F(TouchCameraTest, DisabledItMovesNothingAndAPressThatBeganThenIsNotItsToPan) {
    touch->SetEnabled(false);
    Drag({270, 480}, {400, 480});
    Input::InjectWheel({0, 2});
    Step();
    EXPECT_EQ(CamXY(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 5);
    // Enabled in the middle of a press (the board went back to idle): that press still does not pan.
    Down(270, 480);
    touch->SetEnabled(true);
    Move(300, 480);
    Move(400, 480);
    Up(400, 480);
    EXPECT_EQ(CamXY(), Vector2(0, 0));
    // Disabled in the middle of a pan: the pan stops there.
    Down(270, 480);
    Move(300, 480);
    Vector2 at = CamXY();
    EXPECT_NE(at, Vector2(0, 0));
    touch->SetEnabled(false);
    Move(400, 480);
    Up(400, 480);
    EXPECT_EQ(CamXY(), at);
    // A disabled camera is not moved either.
    touch->SetEnabled(true);
    cam->SetEnabled(false);
    Drag({270, 480}, {400, 480});
    EXPECT_EQ(CamXY(), at);
}

TEST_F(TouchCameraTest, APressThatBeganOnUiNeverPans) {
    GameObject* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("Panel", canvasObj->transform());
    panel->AddComponent<Image>();
    auto* rt = panel->GetComponent<RectTransform>();
    rt->SetSizeDelta({200, 200});  // 150 x 150 pixels at the centre of the screen
    rt->SetAnchoredPosition({0, 0});
    Step();

    Drag({270, 480}, {500, 100});
    EXPECT_EQ(CamXY(), Vector2(0, 0));
    EXPECT_FALSE(touch->isPanning());
    // Beside the panel the same drag pans, and it may cross the panel.
    Down(30, 480);
    EXPECT_FALSE(touch->pressBeganOnUi());
    Move(270, 480);
    Up(270, 480);
    EXPECT_NEAR(CamXY().x, -240 * kUnit, 1e-3);
    // The event system agrees about whose press it was.
    Down(270, 480);
    EXPECT_TRUE(touch->pressBeganOnUi());
    EXPECT_TRUE(events->pressBeganOnUi());
    Up(270, 480);
    Step();
    EXPECT_FALSE(events->pressBeganOnUi());
    // A panel that lets the pointer through does not stop the pan.
    panel->GetComponent<Image>()->SetRaycastTarget(false);
    Vector2 before = CamXY();
    Drag({270, 480}, {370, 480});
    EXPECT_NEAR(CamXY().x, before.x - 100 * kUnit, 1e-3);
}

TEST_F(TouchCameraTest, FocusMovesXAndYInHalfASecondInsideTheBoundsAndAPanTakesOver) {
    touch->SetPanBounds({-20, -20, 40, 40});
    camObj->transform()->SetPosition({0, 0, -7});
    touch->FocusOnPosition({4, -3});
    EXPECT_TRUE(touch->isFocusing());
    StepSeconds(0.25);
    Vector2 mid = CamXY();
    EXPECT_GT(mid.x, 0);
    EXPECT_LT(mid.x, 4);
    StepSeconds(0.3);
    EXPECT_NEAR(CamXY().x, 4, 1e-4);
    EXPECT_NEAR(CamXY().y, -3, 1e-4);
    EXPECT_EQ(camObj->transform()->position().z, -7);
    EXPECT_FALSE(touch->isFocusing());

    // A target near the edge is kept inside the bounds; 0 seconds moves at once.
    touch->FocusOnPosition({19, 19}, 0);
    EXPECT_NEAR(CamXY().x, 20 - 2.8125f, 1e-4);
    EXPECT_NEAR(CamXY().y, 15, 1e-4);

    // A pan beginning during a focus stops it where it stands.
    touch->FocusOnPosition({0, 0});
    StepSeconds(0.1);
    Down(270, 480);
    Move(300, 480);
    EXPECT_FALSE(touch->isFocusing());
    Vector2 grabbed = CamXY();
    StepSeconds(0.5);
    EXPECT_EQ(CamXY(), grabbed);
    Up(300, 480);
}

TEST_F(TouchCameraTest, SettingTheBoundsBringsTheCameraInside) {
    camObj->transform()->SetPosition({50, -50, -10});
    touch->SetPanBounds({0, 0, 30, 30});
    EXPECT_NEAR(CamXY().x, 30 - 2.8125f, 1e-4);
    EXPECT_NEAR(CamXY().y, 5, 1e-4);
    // Bounds given with a negative size mean the same rectangle.
    touch->SetPanBounds({30, 30, -30, -30});
    EXPECT_EQ(touch->panBounds(), (Rect{0, 0, 30, 30}));
    // Moved from outside, the camera is brought back by ClampCamera.
    camObj->transform()->SetPosition({-9, 40, -10});
    cam->SetOrthographicSize(50);
    touch->SetZoomLimits(1, 8);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 8);
    camObj->transform()->SetPosition({-9, 40, -10});
    touch->ClampCamera();
    EXPECT_NEAR(CamXY().x, 8 * 540.0f / 960.0f, 1e-4);
    EXPECT_NEAR(CamXY().y, 22, 1e-4);
    // Values that are not numbers change nothing.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    touch->SetPanBounds({nan, 0, 10, 10});
    touch->SetPanBounds({0, 0, inf, 10});
    EXPECT_EQ(touch->panBounds(), (Rect{0, 0, 30, 30}));
    touch->SetZoomLimits(nan, 4);
    touch->SetZoomLimits(inf, inf);
    EXPECT_FLOAT_EQ(touch->minOrthographicSize(), 1);
    EXPECT_FLOAT_EQ(touch->maxOrthographicSize(), 8);
    touch->FocusOnPosition({nan, 3}, 0);
    EXPECT_NEAR(CamXY().x, 8 * 540.0f / 960.0f, 1e-4);
    EXPECT_NEAR(CamXY().y, 22, 1e-4);
    // No farthest limit.
    touch->SetZoomLimits(2, inf);
    EXPECT_FLOAT_EQ(touch->maxOrthographicSize(), inf);
}

}  // namespace
