/*
 * Checks how injected pointer, key, wheel and pinch events turn into the state that is polled once
 * per frame. Events are queued by the Inject calls and become visible after a Step, which may
 * spread them over several frames so that a press and its release can both be seen. The expected
 * positions also show the change of coordinates: injected window y grows downwards, while the
 * polled y grows upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector2;

class InputTest : public engine::testing::WorldFixture {
  public:
    // What the pointer looked like in each of n frames.
    std::vector<std::string> Frames(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            // The step comes before the polling, since injected events are read as the state of
            // the frame that takes them in.
            Step();
            std::string s;
            if (Input::GetMouseButtonDown(0)) s += "down ";
            if (Input::GetMouseButton(0)) s += "held ";
            if (Input::GetMouseButtonUp(0)) s += "up ";
            if (Input::GetKeyDown(KeyCode::Escape)) s += "esc-down ";
            if (Input::GetKeyUp(KeyCode::Escape)) s += "esc-up ";
            auto p = Input::mousePosition();
            // The casts cut off any fraction, so positions compare as plain text such as "20,160".
            s += std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
            out.push_back(s);
        }
        return out;
    }
};

TEST_F(InputTest, APressAndAReleaseNeverLandInOneFrame) {
    struct Case {
        const char* name;
        void (*inject)();
        std::vector<std::string> frames;
    };
    // With a screen 960 high, window y 800 reads as 960 - 800 = 160. A release ends up one frame
    // after its press, and a press after that release takes a third frame. A move before the
    // release still belongs to the press frame, so that frame shows 20,160 and not the press point
    // 10,900.
    const Case cases[] = {
        {"down and up together",
         [] {
             Input::InjectPointerDown({10, 960});
             Input::InjectPointerUp({10, 960});
         },
         {"down held 10,0", "up 10,0", "10,0"}},
        {"down, move, up: the move stays with the press",
         [] {
             Input::InjectPointerDown({10, 900});
             Input::InjectPointerMove({20, 800});
             Input::InjectPointerUp({30, 700});
         },
         {"down held 20,160", "up 30,260", "30,260"}},
        {"a tap then a second press",
         [] {
             Input::InjectPointerDown({0, 960});
             Input::InjectPointerUp({0, 960});
             Input::InjectPointerDown({5, 955});
         },
         {"down held 0,0", "up 0,0", "down held 5,5"}},
        {"keys follow the same rule",
         [] {
             Input::InjectKey(KeyCode::Escape, true);
             Input::InjectKey(KeyCode::Escape, false);
         },
         {"esc-down 0,0", "esc-up 0,0", "0,0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.inject();
        // Polls as many frames as the case lists, so a trailing entry such as "10,0" proves that
        // the release is not reported twice.
        EXPECT_EQ(Frames(static_cast<int>(c.frames.size())), c.frames);
    }
}

// Wheel events within a frame add up, 1 + 2 = 3, and a pinch counts as two touches. Both must be
// back at zero after the next Step.
TEST_F(InputTest, WheelAndPinchLastOneFrame) {
    Input::InjectWheel({0, 1});
    Input::InjectWheel({0, 2});
    Input::InjectPinch(-12);
    Step();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
    EXPECT_FLOAT_EQ(Input::pinchDelta(), -12);
    EXPECT_EQ(Input::touchCount(), 2);
    Step();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, APinchCentreIsInScreenPixelsAndDefaultsToThePointer) {
    Input::SetScreenSize(540, 960);
    Input::InjectPointerMove({100, 200});
    Input::InjectPinch(5);
    Step();
    // No centre was given, so the pointer's is used: window (100, 200) becomes (100, 960 - 200).
    EXPECT_EQ(Input::pinchCentre(), Vector2(100, 760));
    Input::InjectPinch(3, {300, 900});
    Input::InjectPinch(4, {310, 880});  // the frame's last centre
    Step();
    // Amounts add up, 3 + 4 = 7, but centres do not: the last one wins, with y = 960 - 880 = 80.
    EXPECT_FLOAT_EQ(Input::pinchDelta(), 7);
    EXPECT_EQ(Input::pinchCentre(), Vector2(310, 80));
    Step();
    EXPECT_EQ(Input::pinchCentre(), Vector2(100, 760));  // no pinch: the pointer
}

// The top edge of the window, y 0, is screen y 960. Converting there and back must return the same
// point.
TEST_F(InputTest, WindowAndScreenPixelsRoundTrip) {
    Input::SetScreenSize(540, 960);
    EXPECT_EQ(Input::WindowToScreen({100, 0}), Vector2(100, 960));
    EXPECT_EQ(Input::ScreenToWindow(Input::WindowToScreen({123, 456})), Vector2(123, 456));
}

}  // namespace
