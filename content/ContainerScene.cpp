/*
 * Builds the app's lasting shell: the UI camera, a top canvas with the cover and the letterbox,
 * the roots for highlights, and the objects that carry the sound, font and framework components.
 * Helpers assemble the larger groups and fill in the fields of their components. The container
 * component comes last and receives the letterbox and the camera, which by then exist. Fields are
 * assigned after a component has been added, so code that runs during the adding cannot count on
 * them.
 */
#include "content/ContainerScene.h"

#include <memory>
#include <string>

#include "content/ContentUi.h"
#include "content/LetterBox.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRaster.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/CoverManager.h"
#include "framework/FontManager.h"
#include "framework/GameConfig.h"
#include "framework/HighlightManager.h"
#include "framework/SoundManager.h"
#include "scenes/Container.h"
#include "scenes/VornalisDK.h"

namespace {

using engine::Color;

// The clip files of each list, in key order.
constexpr const char* kBgmFiles[] = {"bgm_0.wav", "bgm_1.wav", "bgm_2.wav"};
// The position in this list is the clip's index, so a new file belongs at the end unless the keys
// change too.
constexpr const char* kSfxFiles[] = {"button.wav", "effect_sample.wav"};

// The array length is deduced, so adding a file name needs no separate count.
template <size_t N>
AudioClipList LoadClips(const char* folder, const char* const (&files)[N]) {
    AudioClipList clips;
    std::string base = engine::Paths::Join(engine::Paths::PackagedFolder(), folder);
    for (const char* file : files) {
        std::shared_ptr<engine::AudioClip> clip;
        engine::AudioClip::TryLoad(engine::Paths::Join(base, file), clip);
        // Added whether or not the load succeeded, so the later clips keep their index:
        // effect_sample.wav stays at 1 even when button.wav cannot be loaded.
        clips.push_back(clip);
    }
    return clips;
}

engine::GameObject* BuildLetterBox(engine::Canvas* canvas) {
    engine::GameObject* box = ContentUi::MakeStretched("LetterBox", canvas->transform());
    auto* letterBox = box->AddComponent<LetterBox>();
    letterBox->canvas = canvas;
    // The bars start with no size; the letterbox component receives their rectangles and the
    // canvas it needs to lay them out.
    auto bar = [box](const char* name) {
        engine::Image* image =
            ContentUi::MakePanel(name, box->transform(), {0.03f, 0.03f, 0.05f, 1}, {0, 0}, {0, 0});
        return image->rectTransform();
    };
    letterBox->left = bar("Left");
    letterBox->right = bar("Right");
    letterBox->top = bar("Top");
    letterBox->bottom = bar("Bottom");
    return box;
}

// Assembles a dimming backdrop, a waiting icon and a full loading screen under one stretched
// object. The icon and the loading screen start inactive, and the manager holds a reference to
// each so that it can turn them on separately.
CoverManager* BuildCover(engine::Transform* canvas) {
    engine::GameObject* cover = ContentUi::MakeStretched("Cover", canvas);
    auto* manager = cover->AddComponent<CoverManager>();
    engine::Image* bg = ContentUi::MakePanel("BlackBg", cover->transform(), {0, 0, 0, 0.45f}, {0, 0}, {0, 0});
    // Stretched to the parent's corners, so the zero size passed above means no margin rather than
    // an invisible panel.
    bg->rectTransform()->SetAnchors({0, 0}, {1, 1});
    manager->goBlackBg = bg->gameObject();
    engine::Image* icon = ContentUi::MakePanel("Icon", cover->transform(), {1, 1, 1, 0.9f}, {96, 96}, {0, 0});
    // The icon lets presses through to the backdrop behind it, so it does not take them itself.
    icon->SetRaycastTarget(false);
    ContentUi::MakeLabel("Dots", icon->transform(), "...", 40, {96, 96}, {0, 0}, {0.1f, 0.1f, 0.1f, 1});
    manager->goIcon = icon->gameObject();
    icon->gameObject()->SetActive(false);
    engine::GameObject* loading = ContentUi::MakeStretched("SceneLoadingScreen", cover->transform());
    // The group covers both the panel and its label, so one alpha value can fade the whole loading
    // screen.
    auto* group = loading->AddComponent<engine::CanvasGroup>();
    engine::Image* screen =
        ContentUi::MakePanel("Screen", loading->transform(), {0.08f, 0.1f, 0.16f, 1}, {0, 0}, {0, 0});
    screen->rectTransform()->SetAnchors({0, 0}, {1, 1});
    ContentUi::MakeLabel("Loading", loading->transform(), "Loading", 48, {600, 100}, {0, 0}, Color::white);
    manager->sceneloadingscreen = group;
    loading->SetActive(false);
    return manager;
}

}  // namespace

void ContainerScene::Build(engine::Scene&) {
    int uiLayer = engine::LayerMask::NameToLayer(GameConfig::CAMERA_UI);

    engine::GameObject* cameraObject = engine::GameObject::Create("UICamera");
    cameraObject->SetLayer(uiLayer);
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* uiCamera = cameraObject->AddComponent<engine::Camera>();
    // Draws the UI layer alone. The depth of 10 places its picture after that of cameras with a
    // lower depth.
    uiCamera->SetCullingMask(engine::LayerMask::GetMask(GameConfig::CAMERA_UI));
    uiCamera->SetDepth(10);
    uiCamera->SetBackgroundColor({0.05f, 0.06f, 0.09f, 1});

    // Over every other canvas: the cover swallows presses, the letterbox frames the design area.
    engine::Canvas* canvas = ContentUi::MakeCanvas("ContainerCanvas", 1000);
    BuildCover(canvas->transform());
    engine::GameObject* letterBox = BuildLetterBox(canvas);

    // Highlights have two homes, one in the world and one stretched over the canvas. The world
    // root is a separate object because a child of the canvas would follow the canvas's layout.
    engine::GameObject* highlightWorld = engine::GameObject::Create("HighlightWorld");
    engine::GameObject* highlightCanvas = ContentUi::MakeStretched("HighlightCanvas", canvas->transform());
    engine::GameObject* highlightObject = engine::GameObject::Create("HighlightManager");
    auto* highlight = highlightObject->AddComponent<HighlightManager>();
    highlight->transWorld = highlightWorld->transform();
    highlight->transCanvas = highlightCanvas->transform();

    engine::GameObject* soundObject = engine::GameObject::Create("SoundManager");
    auto* sound = soundObject->AddComponent<SoundManager>();
    sound->arrBGM = LoadClips(SoundManager::BGM_PATH, kBgmFiles);
    sound->arrSFX = LoadClips(SoundManager::SFX_PATH, kSfxFiles);

    engine::GameObject* fontObject = engine::GameObject::Create("FontManager");
    auto* fonts = fontObject->AddComponent<FontManager>();
    // Takes the path from the text raster, so the font entry refers to the same file that the
    // raster uses.
    fonts->arrFont.push_back(
        std::make_shared<const Font>(Font{"NanumGothic", engine::TextRaster::Instance().FontPath(), 16}));

    engine::GameObject::Create("VornalisDK")->AddComponent<VornalisDK>();

    // Made after the objects above, so they are already in place when the container is added.
    engine::GameObject* root = engine::GameObject::Create("Container");
    auto* container = root->AddComponent<Container>();
    container->goLetterBox = letterBox;
    container->uiCamera = uiCamera;
}
