/*
 * Connects the game to the engine in two phases. Install registers scenes, templates and services
 * and sets the hooks, without loading a scene. The game start hook does the rest later: it checks
 * the saves, opens the sound, loads the art and then loads the first scene. That scene therefore
 * finds its templates and sprites in place.
 */
#include "content/GameContent.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "analytics/AnalyticsSeams.h"
#include "board/behaviours/BoardBehaviours.h"
#include "board/chestisland/ChestIslandManager.h"
#include "board/engine/CampEngine.h"
#include "board/merge/MergeBehaviour.h"
#include "board/missions/CampMissionManager.h"
#include "board/weather/CampWeatherManager.h"
#include "content/AreaUnlockButtonTemplate.h"
#include "content/ArtSkins.h"
#include "content/BoardCurves.h"
#include "content/BoardLandTemplates.h"
#include "content/BoardObjectTemplates.h"
#include "content/CollectionTemplates.h"
#include "content/ContainerScene.h"
#include "content/CreatureTemplates.h"
#include "content/HudTemplates.h"
#include "content/LoaderScene.h"
#include "content/LobbyScene.h"
#include "content/MissionSceneTemplates.h"
#include "content/PopupCommonTemplate.h"
#include "content/ReconnectScene.h"
#include "content/ShopTemplates.h"
#include "content/SkillEffectTemplates.h"
#include "content/SpareHudTemplates.h"
#include "content/TemplateCreatureSkinParts.h"
#include "content/TutorialContent.h"
#include "content/WeatherTemplates.h"
#include "creatures/CreatureSeams.h"
#include "data/Static.h"
#include "data/saves/DataManager.h"
#include "engine/app/AppHooks.h"
#include "engine/app/CommandLine.h"
#include "engine/app/RunStatus.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Paths.h"
#include "framework/CoverManager.h"
#include "framework/NetworkManager.h"

void GameContent::Install() {
    // Scenes are only made known by name here; the start hook below loads the container scene.
    engine::SceneManager::RegisterScene(ContainerScene::kName, ContainerScene::Build);
    engine::SceneManager::RegisterScene(ReconnectScene::kName, ReconnectScene::Build);
    engine::SceneManager::RegisterScene(LoaderScene::kName, LoaderScene::Build);
    engine::SceneManager::RegisterScene(LobbyScene::kName, LobbyScene::Build);
    PopupCommonTemplate::Register();
    HudTemplates::Register();
    MissionSceneTemplates::RegisterControllers();
    SpareHudTemplates::Register();
    CollectionTemplates::Register();
    ShopTemplates::Register();
    BoardCurves::Register();
    BoardObjectTemplates::Register();
    CreatureTemplates::Register();
    CreatureSeams::Install();
    BoardBehaviours::Register();
    TutorialContent::Register();
    WeatherTemplates::Register();
    MergeBehaviour::Register();
    SkillEffectTemplates::Register();
    BoardLandTemplates::Register();
    AreaUnlockButtonTemplate::Register();
    HudTemplates::RegisterGauges();
    AnalyticsSeams::Install();
    // A request to the game server shows the loading cover, with its image, after half a second.
    NetworkManager::Instance().SetLoadingCover(
        [](NetworkManager::E_Network key) {
            // The cover may not exist when a request begins; the request then simply runs without
            // one.
            if (CoverManager::HasInstance()) CoverManager::Instance()->ShowDelay(key, true, 0.5f);
        },
        [](NetworkManager::E_Network key) {
            // Uses the same key as the show call, so it ends the cover of that request.
            if (CoverManager::HasInstance()) CoverManager::Instance()->Hide(key);
        });
    // Answers false when no board is active, and in that case leaves x and y as they were.
    engine::AppHooks::SetCellLocator([](int cellX, int cellY, float& x, float& y) {
        return CampEngine::Active() != nullptr &&
               CampEngine::Active()->TryGetCellScreenPosition(cellX, cellY, x, y);
    });
    engine::AppHooks::SetGameStart([](const engine::AppOptions& options) {
        // Without the starting saves a new player's world would start empty and be saved so.
        if (std::string save; DataManager::TryFindSaveWithoutStart(save)) {
            // Names both the folder and the save, so the player can tell which file is absent and
            // where it was expected.
            engine::Log::Error(fmt::format(
                "Cannot start: the packaged folder \"{}\" has no starting copy of the save \"{}\" and the "
                "persistent folder holds none; choose the game's packaged folder with --assets",
                engine::Paths::PackagedFolder(), save));
            // The status tells the outside why the start failed. The return then skips the sound,
            // the art and the first scene.
            engine::RunStatus::Report(engine::RunStatus::kNoStartingSaves);
            return;
        }
        // Headless runs stay silent.
        if (!options.headless) engine::AudioSystem::Instance().Open();
        // Set before the art is loaded, so that dragon skins made from the art can get their
        // animator and poses.
        ArtSkins::SetCreatureSkinParts(std::make_unique<TemplateCreatureSkinParts>());
        // Has to come before the first scene. ContentUi::Dress does not try again later, so a
        // panel built before its sprite is loaded would keep its plain colour.
        ArtSkins::LoadPackagedArt();
        engine::SceneManager::LoadScene(ContainerScene::kName);
    });
}
