/*
 * Counts the analytics events that PlayDragonAsleep causes, first within one process and then
 * after a simulated restart. SetUp brings up the saves, the SDK and the manager before it makes
 * the board. Sent() then turns the recorded events into a list of short labels, so one comparison
 * checks both which events went out and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "analytics/AppEventStatic.h"
#include "board/engine/CampEngine.h"
#include "engine/core/GameObject.h"

namespace {

class AsleepMomentsTest : public AnalyticsFixture {
  protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        AppEventStatic::isDragonAsleepOnce = false;
        LoadSaves();
        InitialiseSdk();
        manager->Init();
        board = engine::GameObject::Create("CampEngine")->AddComponent<CampEngine>();
    }
    // The flag is static and outlives a test, so it is cleared here as well as in SetUp.
    void TearDown() override {
        engine::Object::DestroyImmediate(board->gameObject());
        AppEventStatic::isDragonAsleepOnce = false;
        AnalyticsFixture::TearDown();
    }
    // The all-asleep events and key behaviours, in the order sent.
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const engine::AppEvent& e : social->Events()) {
            if (e.name == "BEHAVIOR_ALL_CREATURES_ASLEEP_O") out.push_back("asleep");
            if (e.name == "FTUE_KEY_BEHAVIORS_OCCURRED_O") out.push_back(Text(e, "BEHAVIOR"));
        }
        return out;
    }
    CampEngine* board = nullptr;
};

TEST_F(AsleepMomentsTest, FirstMomentOfTheProcessThenEveryLaterOne) {
    for (int i = 0; i < 3; ++i)
        board->PlayDragonAsleep();
    // Three calls give three events; the first two are each followed by their own behaviour, the
    // third by none.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"asleep", "All Dragons Asleep", "asleep",
                                                "All Dragons Asleep Again", "asleep"}));
    EXPECT_TRUE(AppEventStatic::isDragonAsleepOnce);

    // A later process: the event again, both behaviours were reported for good.
    engine::Object::DestroyImmediate(board->gameObject());
    NewProcess();
    // The test program itself goes on running, so the static flag is put back by hand.
    AppEventStatic::isDragonAsleepOnce = false;
    manager->Init();
    board = engine::GameObject::Create("CampEngine")->AddComponent<CampEngine>();
    board->PlayDragonAsleep();
    board->PlayDragonAsleep();
    // The recorder still holds the five entries from before the restart, so only the last two are
    // new.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"asleep", "All Dragons Asleep", "asleep",
                                                "All Dragons Asleep Again", "asleep", "asleep", "asleep"}));
}

}  // namespace
