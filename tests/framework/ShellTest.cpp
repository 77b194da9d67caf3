/*
 * Covers the parts around the popups: screen fitting, the container scene and its loader,
 * start-up, native dialogs, highlighting and the soft restart. The two size tests call static
 * functions and need no world; the others use the shell fixture and step frames wherever work is
 * spread over time. Several services here outlive a single test, so a test that replaces one has
 * to put it back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/ScriptedDialogService.h"
#include "engine/services/Services.h"
#include "framework/DialogManager.h"
#include "framework/DynamicScreen.h"
#include "framework/HighlightManager.h"
#include "framework/LocalDataManager.h"
#include "framework/LocalPacketManager.h"
#include "framework/ShellFixture.h"
#include "scenes/Container.h"
#include "scenes/VornalisDK.h"

namespace {

using framework_testing::ShellFixture;

struct RatioCase {
    int width, height;
    bool letterBoxShown;
};

TEST(ContainerRatio, LetterBoxShowsFromTheThreshold) {
    // The ratio is height divided by width, and the threshold of 0.568125 itself already shows the
    // letter box. The large sizes exist to hit that value exactly with integers: 90900 / 160000 =
    // 0.568125.
    const RatioCase cases[] = {
        {1280, 720, false},      // 0.5625
        {2000, 1000, false},     // 2:1
        {4, 3, true},            // 0.75
        {160000, 90900, true},   // exactly 0.568125
        {160000, 90899, false},  // just below
    };
    for (const RatioCase& c : cases)
        EXPECT_EQ(!Container::IsDesiredRatio(c.width, c.height), c.letterBoxShown)
            << c.width << "x" << c.height;
}

TEST(DynamicScreenSize, FitsTheDesignSize) {
    struct Case {
        int width, height;
        float size;
    };
    // The size is half the visible height with at least 1280 x 720 in view. At 1024 x 768 the
    // width decides: 1280 * 768 / 1024 / 2 = 480. At 2160 x 1080 the height decides: 720 / 2 =
    // 360.
    for (Case c :
         {Case{1280, 720, 360}, Case{1024, 768, 480}, Case{2160, 1080, 360}, Case{540, 960, 1137.7778f}})
        EXPECT_NEAR(DynamicScreen::OrthographicSizeFor(c.width, c.height, 1.0f), c.size, 1e-3) << c.width;
    // The last argument divides the result: 360 / 2 = 180.
    EXPECT_NEAR(DynamicScreen::OrthographicSizeFor(1280, 720, 2.0f), 180, 1e-3);
}

using ShellTest = ShellFixture;

TEST_F(ShellTest, DynamicScreenSwitchesTheCameraOffForOneFrame) {
    engine::Input::SetScreenSize(1024, 768);
    engine::GameObject* go = engine::GameObject::Create("Camera");
    // The object stays inactive until both components are on it, so DynamicScreen finds the camera
    // when it wakes.
    go->SetActive(false);
    auto* camera = go->AddComponent<engine::Camera>();
    go->AddComponent<DynamicScreen>();
    go->SetActive(true);
    // The size is set at once, but the camera stays off until a frame has passed.
    EXPECT_FALSE(camera->enabled());
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 480);
    Step();
    EXPECT_TRUE(camera->enabled());
}

TEST_F(ShellTest, ContainerShowsTheLetterBoxAndOpensTheLoaderBesideIt) {
    engine::SceneManager::RegisterScene("Loader",
                                        [](engine::Scene&) { engine::GameObject::Create("LoaderRoot"); });
    for (bool portrait : {true, false}) {
        // 768 x 1024 gives a ratio of about 1.33 and shows the box; 1280 x 720 gives 0.5625 and
        // hides it.
        engine::Input::SetScreenSize(portrait ? 768 : 1280, portrait ? 1024 : 720);
        engine::SceneManager::RegisterScene("ContainerTest", [](engine::Scene&) {
            engine::GameObject* box = engine::GameObject::Create("LetterBox");
            auto* container = engine::GameObject::Create("Container")->AddComponent<Container>();
            container->goLetterBox = box;
        });
        engine::SceneManager::LoadScene("ContainerTest");
        // No frame is stepped before the lookup, so the box must be settled by the time LoadScene
        // returns.
        engine::GameObject* box = engine::GameObject::Find("LetterBox");
        if (portrait) {
            ASSERT_NE(box, nullptr);
        } else {
            EXPECT_EQ(box, nullptr);  // inactive: not found
        }
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "ContainerTest");
        Step(2);
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Loader");
        // The loader is added beside the container scene. The count is 2 again in the second round
        // because LoadScene replaces the scenes of the first.
        EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
    }
}

TEST_F(ShellTest, BootstrapRunsItsStepsAndCompletes) {
    // Starts from a value other than the expected 0.02, so the check proves that Initialize sets
    // it.
    engine::Time::SetFixedDeltaTime(0.05f);
    int done = 0;
    VornalisDK::Initialize([&done] { ++done; });
    // No frame is stepped: the completion callback runs before Initialize returns.
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

TEST_F(ShellTest, DialogButtonsReportPositiveAsTrue) {
    auto dialogs = std::make_unique<engine::ScriptedDialogService>();
    // The service moves into Services on the next line; this raw pointer is good only while it
    // stays installed there.
    engine::ScriptedDialogService* scripted = dialogs.get();
    engine::Services::SetDialogs(std::move(dialogs));
    std::vector<bool> answers;
    // Two answers serve the two-button dialogs in order; the one-button dialog has none queued and
    // still calls back.
    scripted->QueueAnswer(engine::DialogAnswer::Ok);
    scripted->QueueAnswer(engine::DialogAnswer::Cancel);
    DialogManager::Instance().ShowTwoButton(
        "Leave?", [&](bool b) { answers.push_back(b); }, "Yes", "No");
    DialogManager::Instance().ShowTwoButton(
        "Title", "Leave?", [&](bool b) { answers.push_back(b); }, "Yes", "No");
    int ones = 0;
    DialogManager::Instance().ShowOneButton(
        "Saved", [&] { ++ones; }, "OK");
    Step(2);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(ones, 1);
    ASSERT_EQ(scripted->Shown().size(), 3u);
    EXPECT_EQ(scripted->Shown()[0].positiveLabel, "Yes");
    EXPECT_EQ(scripted->Shown()[0].negativeLabel, "No");
    EXPECT_EQ(scripted->Shown()[1].title, "Title");
    // Takes the scripted service out again, so later tests do not talk to it.
    engine::Services::SetDialogs(nullptr);
}

TEST_F(ShellTest, HighlightLiftsAndRestoresObjects) {
    engine::GameObject* world = engine::GameObject::Create("World");
    auto* highlight = engine::GameObject::Create("Highlight")->AddComponent<HighlightManager>();
    highlight->transWorld = world->transform();
    engine::GameObject* parent = engine::GameObject::Create("Board");
    engine::GameObject::Create("First", parent->transform());
    engine::GameObject* item = engine::GameObject::Create("Item", parent->transform());
    engine::GameObject* child = engine::GameObject::Create("Child", item->transform());
    // With a sibling on either side the item has index 1; merely appending it on return would give
    // 2.
    engine::GameObject::Create("Last", parent->transform());
    item->transform()->SetLocalPosition({3, 4, 1});
    highlight->Regist(item);
    // A second record would store World as the parent to return to, and the item would never get
    // back to the board.
    highlight->Regist(item);  // already lifted: the first record stays
    EXPECT_EQ(item->transform()->parent(), world->transform());
    EXPECT_FLOAT_EQ(item->transform()->localPosition().z, -10);
    // The layer changes for the whole subtree, not just for the lifted object.
    EXPECT_EQ(child->layer(), engine::LayerMask::NameToLayer("Highlight"));
    highlight->UnregistAll();
    EXPECT_EQ(item->transform()->parent(), parent->transform());
    EXPECT_EQ(item->transform()->GetSiblingIndex(), 1);
    EXPECT_FLOAT_EQ(item->transform()->localPosition().x, 3);
    EXPECT_EQ(child->layer(), 0);
    EXPECT_TRUE(highlight->highlighted().empty());
}

}  // namespace

namespace {

TEST_F(ShellTest, SoftRestartForgetsTheStoresAndStartsAgainFromTheReconnectScene) {
    // Setting a user id is what makes a store ready; the restart must undo that for both.
    LocalPacketManager::Instance().SetUID("LocalUser");
    LocalDataManager::Instance().SetUID("LocalUser");
    ASSERT_TRUE(LocalPacketManager::Instance().isReady());
    ASSERT_TRUE(LocalDataManager::Instance().isReady());
    engine::SceneManager::RegisterScene("Reconnect",
                                        [](engine::Scene&) { engine::GameObject::Create("ReconnectRoot"); });
    auto* container = engine::GameObject::Create("Container")->AddComponent<Container>();
    container->Reconnect();
    Step(2);
    EXPECT_TRUE(LocalPacketManager::Instance().isReady());  // three frames first
    // Five frames in total: the stores are still ready after two and cleared by now, with the new
    // scene active.
    Step(3);
    EXPECT_FALSE(LocalPacketManager::Instance().isReady());
    EXPECT_FALSE(LocalDataManager::Instance().isReady());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Reconnect");
}

}  // namespace
