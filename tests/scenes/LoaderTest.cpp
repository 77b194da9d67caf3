/*
 * Drives the start-up scene from its load, through the loading of the saves, to the press of Play
 * that opens the lobby. Most tests call the fixture's OpenLoader, step frames until "Loader
 * Completed!!!" is logged, and then look at the loader, the open scenes and the funnel steps that
 * were reported. A log capture is made before the loader opens, because it has to hear the lines
 * of the start itself. Tests that loop over cases rebuild the whole fixture for each one, as a
 * start depends on what was stored before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/AppEventManager.h"
#include "data/StartUpFixture.h"
#include "data/saves/BasicUserDataContainer.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/BGMPlayer.h"
#include "framework/SFXPlayer.h"
#include "framework/SoundManager.h"
#include "scenes/Loader.h"
#include "scenes/SceneTransitionManager.h"

namespace {

// The whole funnel of a first play that goes through Play, in order. Tests compare the full list,
// so an extra, absent or repeated step fails, and the spelling has to match the reported text to
// the letter.
const std::vector<std::string> kFirstPlaySteps = {"01. App Launched", "02. Title Screen is Disaplyed",
                                                  "03. Game Start Button Touched",
                                                  "03-1. Game Start Script Complete"};

class LoaderTest : public StartUpFixture {
  protected:
    // Asks HasInstance first, so that a loader that is not there yet, or is already unloaded,
    // gives null.
    Loader* TheLoader() { return Loader::HasInstance() ? Loader::Instance() : nullptr; }
    engine::GameObject* PlayObject() {
        Loader* loader = TheLoader();
        return loader && loader->btnPlay ? loader->btnPlay->gameObject() : nullptr;
    }
    // Looks at the whole hierarchy, so a button under a hidden parent counts as hidden. With no
    // loader it is false, which lets a loop poll it from the first frame.
    bool PlayShown() {
        engine::GameObject* play = PlayObject();
        return play && play->activeInHierarchy();
    }
    // Raises the click event directly, with no pointer input. The assertion leaves just this
    // helper: the calling test records the failure and goes on.
    void Press(engine::Ref<engine::Button> button) {
        ASSERT_TRUE(button);
        button->onClick()();
    }
};

// Loading and starting are two steps: three frames after an additive load the loader exists but
// has not started.
TEST_F(LoaderTest, StartsOnlyOnceLoaderIsTheActiveScene) {
    engine::LogCapture log;
    engine::SceneManager::LoadSceneAsync(LoaderScene::kName, engine::LoadSceneMode::Additive);
    Step(3);
    ASSERT_NE(TheLoader(), nullptr);
    EXPECT_FALSE(TheLoader()->hasStarted());
    EXPECT_FALSE(log.Contains("[Keldravo]InitStart"));
    // Physics is already off here, before the loader has started.
    EXPECT_FALSE(engine::Physics2D::autoSimulation());
    EXPECT_FALSE(PlayShown());

    // No frame is stepped after this, so the start has to happen inside SetActiveScene itself.
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(LoaderScene::kName));
    EXPECT_TRUE(TheLoader()->hasStarted());
    EXPECT_TRUE(log.Contains("[Keldravo]InitStart"));
    EXPECT_TRUE(SceneTransitionManager::HasInstance());
    EXPECT_EQ(SceneTransitionManager::Instance()->gameObject()->name(), "SingletonHolder");
}

// The preference migration and the first-play mark, by what the store held before the start.
TEST_F(LoaderTest, PreferenceMigrationByStoredKeys) {
    // `before` holds the keys stored ahead of the start and `gone` those of them that the start
    // must remove; any other key in `before` must survive. In the last case localLang stays,
    // because v200207 is already stored.
    struct Case {
        const char* name;
        std::vector<std::string> before;
        bool firstPlay;
        std::vector<std::string> gone;
    };
    // Only a first play reports the launch.
    const Case cases[] = {
        {"fresh install", {}, true, {}},
        {"KFV without v200207",
         {"LocalUser_KFV", "localLang", "appVersion", "LocalUser_nmot"},
         false,
         {"localLang", "appVersion", "LocalUser_nmot"}},
        {"second start", {"LocalUser_KFV", "LocalUser_v200207", "localLang", "LocalUser_nmot"}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once before the body, so each case tears that down
        // first. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        auto& prefs = engine::Preferences::Instance();
        for (const std::string& key : c.before)
            prefs.SetInt(key, 1);
        prefs.Save();

        OpenLoader();
        EXPECT_EQ(DataManager::IsFirstPlayUser, c.firstPlay);
        // Both marks must be there after every start, also in the fresh install, where neither was
        // stored.
        EXPECT_TRUE(prefs.HasKey("LocalUser_KFV"));
        EXPECT_TRUE(prefs.HasKey("LocalUser_v200207"));
        for (const std::string& key : c.before) {
            bool expectGone = std::find(c.gone.begin(), c.gone.end(), key) != c.gone.end();
            EXPECT_EQ(prefs.HasKey(key), !expectGone) << key;
        }
        // The preferences must be settled when OpenLoader returns; the funnel and the SDK's
        // activation are read three frames later.
        Step(3);
        EXPECT_EQ(FunnelSteps(),
                  c.firstPlay ? std::vector<std::string>{"01. App Launched"} : std::vector<std::string>{});
        EXPECT_TRUE(social->IsActivated());
    }
}

TEST_F(LoaderTest, PlayStaysHiddenUntilEverySaveIsLoaded) {
    engine::LogCapture log;
    OpenLoader();
    // Steps one frame at a time to read the ready flag in the very frame Play appears; a check at
    // the end would miss a button shown too early. The limit of 600 frames ends the loop if it
    // never appears, and the assertion below then fails.
    for (int i = 0; i < 600 && !PlayShown(); ++i) {
        Step();
        if (PlayShown()) {
            ASSERT_TRUE(DataManager::HasInstance());
            // 127 has its seven lowest bits set, so one save that is not ready would change the
            // value.
            EXPECT_EQ(DataManager::Instance()->GetReadyFlag(), 127);
        }
    }
    ASSERT_TRUE(PlayShown());
    EXPECT_TRUE(log.Contains("[RawData]"));
    EXPECT_TRUE(log.Contains("Loader Completed!!!"));
    EXPECT_FALSE(TheLoader()->gaugeContainer->activeSelf());
    EXPECT_FALSE(TheLoader()->btnSync->gameObject()->activeSelf());
    EXPECT_FALSE(TheLoader()->btnReset->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(TheLoader()->gaugePercentage, 100);
}

TEST_F(LoaderTest, PlayOpensTheLobbyAndUnloadsTheLoader) {
    engine::LogCapture log;
    OpenLoader();
    ASSERT_TRUE(StepUntilLogged(log, "Loader Completed!!!"));
    Press(TheLoader()->btnPlay);
    // The lobby is already loaded when Play can be pressed, and the press must make it active at
    // once. Unloading the loader may take the 30 frames that follow.
    engine::Scene* lobby = engine::SceneManager::GetSceneByName(LobbyScene::kName);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), lobby);
    Step(30);
    EXPECT_EQ(engine::SceneManager::GetSceneByName(LoaderScene::kName), nullptr);
    EXPECT_EQ(FunnelSteps(), kFirstPlaySteps);
}

TEST_F(LoaderTest, FailingSocialSdkStillStartsTheGame) {
    // Has to be set before OpenLoader, since the SDK is initialised during the start.
    social->ConfigureInit(engine::SocialInitMode::Fail);
    engine::LogCapture log;
    OpenLoader();
    ASSERT_TRUE(StepUntilLogged(log, "Loader Completed!!!"));
    EXPECT_TRUE(log.Contains("the social SDK failed to initialise"));
    EXPECT_TRUE(AppEventManager::Instance()->hasInit);
    EXPECT_FALSE(social->IsActivated());
    Press(TheLoader()->btnPlay);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Lobby");
    // The event manager counts as initialised, yet nothing reaches an SDK that was not activated,
    // not even the launch step.
    EXPECT_TRUE(social->Events().empty());
}

TEST_F(LoaderTest, PlayBeforeTheLobbyIsLoadedKeepsTheLoader) {
    engine::LogCapture log;
    OpenLoader();
    ASSERT_TRUE(StepUntilLogged(log, "Loader Completed!!!"));
    // The lobby is loaded by now, so it is taken away again to put Play in front of a lobby that
    // is not there.
    engine::SceneManager::UnloadSceneAsync(LobbyScene::kName);
    Step();
    ASSERT_EQ(engine::SceneManager::GetSceneByName(LobbyScene::kName), nullptr);

    Press(TheLoader()->btnPlay);
    // Twice the 30 frames a successful change is given, so a late unload of the loader would show.
    Step(60);
    ASSERT_NE(engine::SceneManager::GetSceneByName(LoaderScene::kName), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Loader");
    EXPECT_TRUE(PlayShown());
    EXPECT_TRUE(log.Contains("the lobby could not be opened"));

    // Once the lobby is there, Play goes through; the touch step is not sent twice.
    engine::SceneManager::LoadSceneAsync(LobbyScene::kName, engine::LoadSceneMode::Additive);
    Step();
    Press(TheLoader()->btnPlay);
    Step(30);
    EXPECT_EQ(engine::SceneManager::GetSceneByName(LoaderScene::kName), nullptr);
    EXPECT_EQ(FunnelSteps(), kFirstPlaySteps);
}

// The saved switches: true means the sound plays.
TEST_F(LoaderTest, SavedSoundSwitchesReachThePlayers) {
    const std::pair<bool, bool> cases[] = {{true, true}, {false, true}, {true, false}};
    for (auto [bgmOn, sfxOn] : cases) {
        SCOPED_TRACE(std::string("bgmOn ") + (bgmOn ? "true" : "false") + ", sfxOn " +
                     (sfxOn ? "true" : "false"));
        TearDown();
        SetUp();
        // Written between SetUp and OpenLoader, so that the start reads it. For {false, true} the
        // file is {"bgmOn":false,"sfxOn":true}.
        WritePersistent("userdata", std::string("{\"bgmOn\":") + (bgmOn ? "true" : "false") +
                                        ",\"sfxOn\":" + (sfxOn ? "true" : "false") + "}");
        engine::LogCapture log;
        OpenLoader();
        ASSERT_TRUE(StepUntilLogged(log, "Loader Completed!!!"));
        SoundManager* sound = SoundManager::Instance();
        // The saved switch and the player's flag are opposites: bgmOn false must give mute true.
        EXPECT_EQ(sound->bgm()->mute(), !bgmOn);
        EXPECT_EQ(sound->sfx()->mute(), !sfxOn);
    }
}

TEST_F(LoaderTest, GaugeRetargetGoesOnFromWhereItStood) {
    engine::LogCapture log;
    OpenLoader();
    ASSERT_TRUE(StepUntilLogged(log, "Loader Completed!!!"));
    // Lets the running tween end, so that the gauge starts from its full width.
    StepSeconds(1.1);
    Loader* loader = TheLoader();
    ASSERT_FLOAT_EQ(loader->gaugeRect->sizeDelta().x, Loader::FULL_GAUGE_WIDTH);
    loader->gaugePercentage = 0;
    loader->PlayGaugeTween();
    // Stops part of the way down from full to zero; the two assertions below make sure that it is
    // neither end.
    Step(20);
    float stood = loader->gaugeRect->sizeDelta().x;
    ASSERT_GT(stood, 0);
    ASSERT_LT(stood, Loader::FULL_GAUGE_WIDTH);
    loader->gaugePercentage = 100;
    loader->PlayGaugeTween();
    Step();
    // One frame after the new target the width must lie from `stood` up to less than 30 above it.
    // A tween that began again at zero, or jumped to full, would fall outside.
    float next = loader->gaugeRect->sizeDelta().x;
    EXPECT_GE(next, stood);
    EXPECT_LT(next, stood + 30);
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(loader->gaugeRect->sizeDelta().x, Loader::FULL_GAUGE_WIDTH);
    EXPECT_FLOAT_EQ(loader->gaugeRect->sizeDelta().y, Loader::GAUGE_HEIGHT);
}

}  // namespace
