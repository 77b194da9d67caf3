/*
 * Checks the stone gauge first as plain arithmetic, without a scene, and then as a component made
 * from its template. Collecting widens the gauge up to its full length, where the bar swaps the
 * container for the unfinished state with the completed one. Clear() returns it to empty, and the
 * next button closes the guide.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/SpareHudTemplates.h"
#include "engine/WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIPortalStoneBar.h"

namespace {

TEST(PortalStoneBarWidthTest, ShareOfTheFullLengthWithinItsBounds) {
    struct Case {
        float current, max, width;
    };
    // The width is the share current/max of 125.4, so 2 of 3 gives 83.6. Values outside are held
    // at the ends: 4 of 3 stays at 125.4 and -1 gives 0. A max of 0 gives 0 instead of a division
    // by zero.
    const Case cases[] = {
        {0, 3, 0}, {2, 3, 83.6f}, {3, 3, 125.4f}, {4, 3, 125.4f}, {-1, 3, 0}, {1, 0, 0}, {0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(UIPortalStoneBar::BarWidth(c.current, c.max, 125.4f), c.width, 1e-3)
            << c.current << "/" << c.max;
}

class PortalStoneBarTest : public engine::testing::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        SpareHudTemplates::Register();
        engine::SceneManager::RegisterScene("Bar", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Bar");
        // A step passes after loading, so the scene change can take effect before the bar is
        // created.
        Step();
        engine::GameObject* go = engine::Templates::Instantiate(SpareHudTemplates::kPortalStoneBarName);
        ASSERT_NE(go, nullptr);
        bar = go->GetComponent<UIPortalStoneBar>();
        ASSERT_NE(bar, nullptr);
    }
    float Width() const { return bar->gaugebar->sizeDelta().x; }
    // Needs one container on and the other off. Its being false does not prove the unfinished
    // state, so the test also checks the containers separately.
    bool Complete() const {
        return bar->completeContainer->activeSelf() && !bar->precompleteContainer->activeSelf();
    }
    UIPortalStoneBar* bar = nullptr;
};

TEST_F(PortalStoneBarTest, FillsByCollectingAndShowsTheNextButtonOnceFull) {
    // Init() alone leaves the bar in its completed state, and Clear() is what empties it.
    bar->Init();
    EXPECT_TRUE(Complete());
    bar->Clear();
    EXPECT_EQ(Width(), 0);
    EXPECT_FALSE(bar->completeContainer->activeSelf());
    EXPECT_TRUE(bar->precompleteContainer->activeSelf());

    bar->Collect(2);
    EXPECT_NEAR(Width(), 83.6f, 1e-3);
    EXPECT_FALSE(Complete());
    // The first 2 stones filled two thirds, so 3 make the gauge full. These bring the total to 4,
    // and the surplus does not widen it further.
    bar->Collect(2);
    EXPECT_NEAR(Width(), 125.4f, 1e-3);
    EXPECT_TRUE(Complete());

    bar->Clear();
    EXPECT_EQ(Width(), 0);
    EXPECT_FALSE(Complete());
}

TEST_F(PortalStoneBarTest, TheNextButtonHidesTheGuideOncePerPressHoweverOftenSetUp) {
    engine::LogCapture log;
    // Set up twice on purpose: if the listener were added again, one press would run it twice.
    bar->Init();
    bar->Init();
    bar->ShowNextGuide();
    EXPECT_TRUE(bar->guide->activeSelf());
    bar->nextButton->onClick()();
    EXPECT_FALSE(bar->guide->activeSelf());
    int lines = 0;
    // The guide looks the same after one or two calls, so the log lines are what tells them apart.
    for (const engine::LogCapture::Line& line : log.Lines())
        lines += line.text.find("다음 군도로!") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

}  // namespace
