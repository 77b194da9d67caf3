/*
 * Steps an InputManager frame by frame with injected pointer input and checks which static
 * notifications each frame raises, and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/engine/InputManager.h"
#include "engine/WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace {

class InputManagerTest : public engine::testing::WorldFixture {
  protected:
    void TearDown() override {
        // The notifications are static and outlive the test's world. Their handlers capture locals
        // of the test body by reference, so they must be gone before another test raises them.
        InputManager::NotificationTouchBegin.Clear();
        InputManager::NotificationTouchMove.Clear();
        InputManager::NotificationTouchEnd.Clear();
        engine::Input::Reset();
        WorldFixture::TearDown();
    }
};

TEST_F(InputManagerTest, PressHoldAndReleaseEachRaiseTheirNotification) {
    engine::GameObject::Create("InputManager")->AddComponent<InputManager>();
    std::string frame;
    InputManager::NotificationTouchBegin.Add([&] { frame += "begin "; });
    InputManager::NotificationTouchMove.Add([&] { frame += "move "; });
    InputManager::NotificationTouchEnd.Add([&] { frame += "end "; });
    std::vector<std::string> frames;
    auto step = [&] {
        frame.clear();
        Step();
        frames.push_back(frame);
    };

    step();
    engine::Input::InjectPointerDown({10, 10});
    step();
    step();
    engine::Input::InjectPointerUp({10, 10});
    step();
    // One string per step: the idle frame raises nothing, the press frame raises begin and then
    // move, a held frame raises move even without motion, and the release frame raises end with no
    // move before it.
    EXPECT_EQ(frames, (std::vector<std::string>{"", "begin move ", "move ", "end "}));
}

}  // namespace
