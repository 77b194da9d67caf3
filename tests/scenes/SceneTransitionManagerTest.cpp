/*
 * Checks how scenes are switched: which messages a scene gets and in what order, what the switcher
 * remembers afterwards, and that a change to a scene that is not loaded leaves things as they
 * were. The fixture registers a small scene, "Game", whose root notes each message in a shared
 * journal; tests add their own entries to it, so that one comparison shows the order of
 * everything. A scene must be brought in with Load before ChangeScene can switch to it. The scene
 * loader's list and the resolution cap are tested here as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/StartUpFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/render/Camera.h"
#include "scenes/Lobby.h"
#include "scenes/SceneLoader.h"
#include "scenes/SceneParameterBase.h"
#include "scenes/SceneTransitionManager.h"
#include "scenes/SetupResolution.h"

namespace scene_switch_test {

// Global because the scene's factory makes the Game component, which has no link to the test.
// SetUp clears it, so that no entry carries over.
std::vector<std::string> journal;

// Root of the test scene "Game": writes down every message it gets.
class Game : public engine::Component {
  public:
    Game() {
        // A function-local static is initialised once per process, so later Game instances do not
        // register the handlers again. It runs in the first constructor, before a message can
        // reach an instance.
        static const bool registered = [] {
            engine::RegisterMessage<Game>("StandbyScene", &Game::StandbyScene);
            engine::RegisterMessage<Game>("StartScene", &Game::StartScene);
            engine::RegisterMessage<Game>("EndScene", &Game::EndScene);
            return true;
        }();
        (void)registered;
    }
    void StandbyScene(std::shared_ptr<SceneParameterBase> param) {
        received = param;
        // A null parameter gets an entry of its own, so a comparison with "standby" also proves
        // that a parameter arrived.
        journal.push_back(param ? "standby" : "standby without parameter");
    }
    void StartScene() { journal.push_back("start"); }
    void EndScene() { journal.push_back("end"); }

    std::shared_ptr<SceneParameterBase> received;
};

class SceneTransitionTest : public StartUpFixture {
  protected:
    void SetUp() override {
        StartUpFixture::SetUp();
        journal.clear();
        engine::SceneManager::RegisterScene("Game", [](engine::Scene&) {
            // Must be made before "Other": TheGame() takes the front root object, and the switcher
            // is expected to name this one as the script holder.
            engine::GameObject::Create("Game")->AddComponent<Game>();
            engine::GameObject::Create("Other");
        });
        engine::GameObject* holder = engine::GameObject::Create("SingletonHolder");
        switcher = holder->AddComponent<SceneTransitionManager>();
        // Keeps the switcher outside the scenes it switches, so that it does not go away with one
        // of them.
        engine::GameObject::DontDestroyOnLoad(holder);
    }

    // Additive, so scenes loaded earlier stay. The one step lets the load finish; the scene is
    // there afterwards but has not been switched to.
    void Load(const char* name) {
        engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
        Step();
    }
    static Lobby* TheLobby() { return Lobby::HasInstance() ? Lobby::Instance() : nullptr; }
    // Null while "Game" is not loaded.
    static Game* TheGame() {
        engine::Scene* scene = engine::SceneManager::GetSceneByName("Game");
        return scene ? scene->GetRootGameObjects().front()->GetComponent<Game>() : nullptr;
    }
};

TEST_F(SceneTransitionTest, NamesByType) {
    // 0 and 4 lie just outside the named values 1 to 3 and must give the fallback name.
    const std::pair<int, const char*> cases[] = {
        {0, "??"}, {1, "Loader"}, {2, "Lobby"}, {3, "Game"}, {4, "??"}};
    for (auto [type, name] : cases)
        EXPECT_EQ(SceneTransitionManager::GetName(static_cast<SceneType>(type)), name) << type;
}

TEST_F(SceneTransitionTest, MessagesAndCompletionArriveBeforeChangeSceneReturns) {
    Load("Game");
    switcher->SCENE_CHANGE_COMPLETE.Add([] { journal.push_back("complete"); });
    auto param = std::make_shared<GameSceneParam>();
    // With the third argument false the change runs wholly inside the call, so "returned" has to
    // come last in the journal.
    EXPECT_TRUE(switcher->ChangeScene(SceneType::E_INGAME, param, false, false));
    journal.push_back("returned");

    EXPECT_EQ(journal, (std::vector<std::string>{"standby", "start", "complete", "returned"}));
    EXPECT_EQ(TheGame()->received, param);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game");
    EXPECT_EQ(switcher->currentSceneType, SceneType::E_INGAME);
    // The target fields describe a change under way and must be empty again once it is done.
    EXPECT_EQ(switcher->targetSceneType, SceneType::E_NONE);
    EXPECT_EQ(switcher->targetSceneParam, nullptr);
    EXPECT_EQ(switcher->GetCurrentSceneScriptHolder()->name(), "Game");
}

TEST_F(SceneTransitionTest, NullParameterBecomesAPlainOne) {
    Load("Lobby");
    ASSERT_TRUE(switcher->ChangeScene(SceneType::E_LOBBY, nullptr, false, false));
    ASSERT_NE(TheLobby()->param, nullptr);
    // The substitute is not a LobbySceneParam, so a scene has to check the type before it reads
    // its own fields from the parameter.
    EXPECT_EQ(dynamic_cast<LobbySceneParam*>(TheLobby()->param.get()), nullptr);

    Load("Game");
    ASSERT_TRUE(switcher->ChangeScene(SceneType::E_INGAME, nullptr, false, false));
    EXPECT_NE(TheGame()->received, nullptr);
}

TEST_F(SceneTransitionTest, TargetThatIsNotLoadedChangesNothing) {
    engine::LogCapture log;
    // Counted across the whole test: the two failed changes must add nothing, which leaves the 1
    // of the successful change at the end.
    int completions = 0;
    switcher->SCENE_CHANGE_COMPLETE.Add([&completions] { ++completions; });
    engine::Scene* before = engine::SceneManager::GetActiveScene();

    EXPECT_FALSE(
        switcher->ChangeScene(SceneType::E_LOBBY, std::make_shared<LobbySceneParam>(), false, false));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), before);
    EXPECT_EQ(switcher->currentSceneType, SceneType::E_NONE);
    EXPECT_EQ(switcher->targetSceneParam, nullptr);
    EXPECT_TRUE(log.Contains("\"Lobby\": it is not loaded"));

    // With a current scene, a failed change leaves it current and sends it nothing.
    Load("Game");
    ASSERT_TRUE(switcher->ChangeScene(SceneType::E_INGAME, nullptr, false, false));
    // Drops the messages of the successful change, so that anything left below was sent by the
    // failed one.
    journal.clear();
    EXPECT_FALSE(switcher->ChangeScene(SceneType::E_LOBBY, nullptr, false, false));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(switcher->currentSceneType, SceneType::E_INGAME);
    EXPECT_EQ(completions, 1);
}

TEST_F(SceneTransitionTest, LobbyIsHiddenUntilShownAndEndsWhenLeft) {
    Load("Lobby");
    ASSERT_NE(TheLobby(), nullptr);
    EXPECT_FALSE(TheLobby()->gameObject()->activeSelf());

    auto param = std::make_shared<LobbySceneParam>();
    // Showing the lobby must use up this mark: it is false again when ChangeScene returns.
    param->GameCleared = true;
    bool ready = false;
    // Checked below without a step, so the lobby has to raise the signal during the change.
    param->SCENE_READY.Add([&ready] { ready = true; });
    ASSERT_TRUE(switcher->ChangeScene(SceneType::E_LOBBY, param, false, false));
    // The pointer is used again after the lobby is left, which works because leaving hides the
    // scene and does not unload it.
    Lobby* lobby = TheLobby();
    EXPECT_TRUE(lobby->gameObject()->activeInHierarchy());
    EXPECT_TRUE(ready);
    EXPECT_FALSE(param->GameCleared);
    EXPECT_TRUE(lobby->mainCamera->isActiveAndEnabled());
    EXPECT_TRUE(lobby->canvasCamera->isActiveAndEnabled());
    EXPECT_EQ(engine::Camera::main(), lobby->mainCamera.Get());

    Load("Game");
    ASSERT_TRUE(switcher->ChangeScene(SceneType::E_INGAME, nullptr, false, false));
    EXPECT_EQ(switcher->previousSceneType, SceneType::E_LOBBY);
    EXPECT_FALSE(lobby->gameObject()->activeSelf());
    EXPECT_FALSE(lobby->mainCamera->enabled());
    EXPECT_FALSE(lobby->canvasCamera->enabled());
}

TEST_F(SceneTransitionTest, SceneLoaderLoadsItsListOnce) {
    SceneLoader loader;
    loader.LoadAll();
    Step();
    EXPECT_NE(engine::SceneManager::GetSceneByName("Lobby"), nullptr);
    // Compares the number of scenes, because a second copy of "Lobby" would not show in a lookup
    // by name.
    int scenes = engine::SceneManager::sceneCount();
    loader.LoadAll();
    Step();
    EXPECT_EQ(engine::SceneManager::sceneCount(), scenes);
}

TEST(SetupResolutionTest, CapsTheHeightAt1024Pixels) {
    struct Case {
        int w, h, expectW, expectH;
    };
    // The width shrinks with the height: 1080 × 1024 / 2160 = 512, and 1440 × 1024 / 3040 =
    // 485.05, expected as 485. A height of exactly 1024 is left alone, as is a smaller one.
    const Case cases[] = {
        {1080, 2160, 512, 1024}, {720, 1000, 720, 1000}, {768, 1024, 768, 1024}, {1440, 3040, 485, 1024}};
    for (const Case& c : cases) {
        SetupResolution::Resolution r = SetupResolution::Compute(c.w, c.h);
        EXPECT_EQ(r.width, c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.expectH) << c.w << "x" << c.h;
    }
}

TEST_F(SceneTransitionTest, TheCoveredChangeStartsTheSceneOnlyOnceItIsReadyAndTheScreenIsGone) {
    Load("Game");
    switcher->SCENE_CHANGE_COMPLETE.Add([] { journal.push_back("complete"); });
    auto param = std::make_shared<GameSceneParam>();
    EXPECT_TRUE(switcher->ChangeScene(SceneType::E_INGAME, param, true, false));
    // "Game" never raises SCENE_READY itself, so the change waits here: the scene is current and
    // has had its standby, but it is not started however many frames pass.
    Step(40);
    EXPECT_EQ(journal, std::vector<std::string>{"standby"});
    EXPECT_EQ(switcher->currentSceneType, SceneType::E_INGAME);

    // The test gives the signal in the scene's place. The start and the completion then follow
    // within the next 40 frames.
    param->SCENE_READY();
    Step(40);
    EXPECT_EQ(journal, (std::vector<std::string>{"standby", "start", "complete"}));
    // Each step unsubscribed itself: a late signal starts nothing twice.
    param->SCENE_READY();
    Step(40);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(SceneTransitionTest, ACoveredChangeToASceneNotLoadedLeavesEverythingAsItWas) {
    switcher->SCENE_CHANGE_COMPLETE.Add([] { journal.push_back("complete"); });
    // A covered change returns true even for a scene that is not loaded, where the uncovered one
    // returns false. The caller learns nothing from the result, so the state is checked after 80
    // frames.
    EXPECT_TRUE(switcher->ChangeScene(SceneType::E_INGAME, nullptr, true, false));
    Step(80);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(switcher->currentSceneType, SceneType::E_NONE);
}

}  // namespace scene_switch_test
