/*
 * Registers templates for the tutorial's lesson pages, for one general popup that starts with an
 * empty picture container, and for the step popups that carry a fixed page. Pages come from kPages
 * and step popups from kStepPopups; the two tables meet only through the page name, which PageOf
 * looks up while a step popup is being built. BuildFrame gives both kinds of popup the same
 * window, and BuildPage fills a page whether it stands alone or inside a step popup. Register also
 * installs the tutorial progress service and passes finished tutorials on to the bottom buttons.
 */
#include "content/TutorialContent.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "board/tutorial/CampTutorialManager.h"
#include "content/CampTutorialProgress.h"
#include "content/ContentUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/E_Resource.h"
#include "framework/GameConfig.h"
#include "framework/LocalizationManager.h"
#include "framework/PopupManager.h"
#include "ui/PopupTutorial.h"
#include "ui/PopupTutorialSteps.h"
#include "ui/UIBottomButtons.h"
#include "ui/UIServices.h"

namespace {

using engine::Color;

// What each page teaches, in English and Korean, with the colour of its picture.
struct PageText {
    // Serves three purposes: the key of the page's template, the art name given to Dress, and the
    // value that StepPopup::picture must match letter for letter.
    const char* name;
    const char* english;
    const char* korean;
    Color tint;
};
// The count is written by hand and must equal the number of rows. A larger count would still
// compile but leave rows with null names, which PageOf and Register would then read.
const std::array<PageText, 25> kPages{{
    {"img_tutorial_001",
     "Drag three alike objects together to merge them.",
     "같은 물건 세 개를 모아 합치세요.",
     {0.55f, 0.8f, 0.45f}},
    {"img_tutorial_002",
     "Merge on dead land to heal it.",
     "죽은 땅 위에서 합치면 땅이 살아나요.",
     {0.6f, 0.6f, 0.6f}},
    {"img_tutorial_003",
     "Healed land lets more things grow.",
     "살아난 땅에는 더 많은 것이 자라요.",
     {0.5f, 0.85f, 0.5f}},
    {"img_tutorial_004",
     "Double-tap a grown tree of life to harvest it.",
     "자란 생명의 나무를 두 번 눌러 수확하세요.",
     {0.4f, 0.75f, 0.4f}},
    {"img_tutorial_005",
     "Dragons bring back life essence orbs.",
     "드래곤이 생명의 정수 구슬을 가져와요.",
     {0.7f, 0.5f, 0.9f}},
    {"img_tutorial_006",
     "Merge three eggs to hatch a dragon.",
     "알 세 개를 합치면 드래곤이 태어나요.",
     {0.95f, 0.9f, 0.7f}},
    {"img_tutorial_007",
     "Double-tap trees of life to collect their orbs.",
     "생명의 나무를 두 번 눌러 구슬을 모으세요.",
     {0.45f, 0.8f, 0.45f}},
    {"img_tutorial_008", "Dragons harvest for you.", "드래곤이 대신 수확해요.", {0.9f, 0.6f, 0.4f}},
    {"img_tutorial_009",
     "Rain leaves puddles on empty land.",
     "비가 오면 빈 땅에 웅덩이가 생겨요.",
     {0.55f, 0.65f, 0.8f}},
    {"img_tutorial_010_1", "Dragons get tired.", "드래곤은 지쳐요.", {0.6f, 0.6f, 0.85f}},
    {"img_tutorial_010_2", "Sleeping dragons rest.", "잠든 드래곤은 쉬어요.", {0.55f, 0.55f, 0.8f}},
    {"img_tutorial_010_3", "Tap a dragon to wake it.", "드래곤을 눌러 깨우세요.", {0.65f, 0.65f, 0.9f}},
    {"img_tutorial_010_4", "Rested dragons work again.", "쉰 드래곤은 다시 일해요.", {0.7f, 0.7f, 0.95f}},
    {"img_tutorial_011", "Tap a coin to collect it.", "코인을 눌러 모으세요.", {0.95f, 0.8f, 0.25f}},
    {"img_tutorial_012", "Tap a pearl to collect it.", "진주를 눌러 모으세요.", {0.85f, 0.9f, 0.95f}},
    {"img_tutorial_013",
     "Spend coins on eggs in the shop.",
     "상점에서 코인으로 알을 사세요.",
     {0.95f, 0.75f, 0.3f}},
    {"img_tutorial_014",
     "A new area is open. Find the forgotten statue!",
     "새 지역이 열렸어요. 잊힌 석상을 찾으세요!",
     {0.6f, 0.7f, 0.85f}},
    {"img_tutorial_015", "The statue's quest is complete.", "석상의 임무를 완료했어요.", {0.75f, 0.7f, 0.6f}},
    {"img_tutorial_015_1", "An ancient statue appeared.", "고대 석상이 나타났어요.", {0.7f, 0.65f, 0.55f}},
    {"img_tutorial_016",
     "Ancient statues give new quests.",
     "고대 석상은 새 임무를 줘요.",
     {0.65f, 0.6f, 0.5f}},
    {"img_tutorial_017",
     "Mission islands rise with new goals.",
     "미션 섬이 새 목표와 함께 떠올라요.",
     {0.5f, 0.75f, 0.9f}},
    {"img_tutorial_018",
     "Tap a mana stone to use its mana.",
     "마나석을 눌러 마나를 쓰세요.",
     {0.45f, 0.8f, 0.95f}},
    {"img_tutorial_019",
     "Mana flies to the chest island.",
     "마나가 상자섬으로 날아가요.",
     {0.5f, 0.85f, 1.0f}},
    {"img_tutorial_020",
     "Fill the island to earn a chest.",
     "섬을 채우면 상자를 받아요.",
     {0.6f, 0.5f, 0.85f}},
    {"img_tutorial_021",
     "Tap the full island to collect the chest.",
     "가득 찬 섬을 눌러 상자를 받으세요.",
     {0.55f, 0.45f, 0.8f}},
}};

// The size of a whole page, used for the page root and for the container in the popup frame, so a
// page fills its holder exactly. Change it in this one place to keep the two equal.
constexpr engine::Vector2 kPictureSize{520, 380};
constexpr engine::Vector2 kDrawingSize{480, 240};

// Read while a page is being built, so its label takes the language of that moment and BuildPage
// does not revisit it. Every language other than Korean gets the English text.
bool KoreanShown() {
    return LocalizationManager::Instance().GetCurrentLanguage() == LocalizationManager::Language::Korean;
}

// Fills an empty root, which may be a template of its own or a child made by BuildStepPopup.
// Measured from the centres, the drawing is 240 high at 60 and ends at -60, while the label is 90
// high at -125 and starts at -80, which leaves a gap of 20 between them.
void BuildPage(engine::GameObject& root, const PageText& page) {
    root.SetLayer(engine::LayerMask::NameToLayer(GameConfig::CAMERA_UI));
    root.AddComponent<engine::RectTransform>()->SetSizeDelta(kPictureSize);
    // The drawing of the lesson, or a plain panel in its colour without the art; the text beneath.
    engine::Image* picture =
        ContentUi::MakePanel("Picture", root.transform(), page.tint, kDrawingSize, {0, 60});
    ContentUi::Dress(picture, page.name);
    ContentUi::MakeLabel("Text", root.transform(), KoreanShown() ? page.korean : page.english, 26, {500, 90},
                         {0, -125}, {0.2f, 0.15f, 0.1f, 1});
}

// The frame every tutorial popup shares; the popup component is added by the caller.
template <class TPopup>
TPopup* BuildFrame(engine::GameObject& root, engine::Transform*& content) {
    root.SetLayer(engine::LayerMask::NameToLayer(GameConfig::CAMERA_UI));
    auto* rect = root.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the root as large as its parent,
    // whatever the screen's shape.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    engine::Image* dimmer =
        ContentUi::MakePanel("ImageBlocker", root.transform(), {0, 0, 0, 0.6f}, {0, 0}, {0, 0});
    engine::Image* panel =
        ContentUi::MakePanel("PopupPanel", root.transform(), {0.97f, 0.94f, 0.86f, 1}, {600, 640}, {0, 20});
    ContentUi::Dress(panel, "PanelPopup");
    // Handed back through the reference parameter because the callers use it differently:
    // BuildPopup gives it to the popup to fill later, while BuildStepPopup puts a page in it at
    // once.
    content = ContentUi::MakeRect("ImageContainer", panel->transform(), kPictureSize, {0, 60})->transform();
    engine::Button* close = ContentUi::MakeButton("ButtonClose", panel->transform(), "X", {64, 64},
                                                  {256, 276}, {0.85f, 0.35f, 0.3f, 1});
    engine::Button* play = ContentUi::MakeButton("ButtonPlay", panel->transform(), "OK", {240, 90}, {0, -250},
                                                 {0.98f, 0.76f, 0.2f, 1});
    ContentUi::Dress(close, "ButtonRed");
    ContentUi::Dress(play, "ButtonYellow");

    // The popup component is added here, after the parts exist, and its fields are set straight
    // away. Any TPopup must therefore offer imageBlocker, popupPanel, buttonClose and buttonPlay
    // with matching types, or the template will not compile.
    auto* popup = root.AddComponent<TPopup>();
    popup->imageBlocker = dimmer;
    popup->popupPanel = panel->gameObject();
    popup->buttonClose = close;
    popup->buttonPlay = play;
    return popup;
}

// Leaves the container empty and stores it in imageContainer, so one popup template can serve any
// page.
void BuildPopup(engine::GameObject& root) {
    engine::Transform* holder = nullptr;
    auto* popup = BuildFrame<PopupTutorial>(root, holder);
    popup->imageContainer = holder;
    // Left inactive, so that building the template does not by itself show the popup.
    root.SetActive(false);
}

// Compares the text of the names, not their addresses, and returns null for an unknown name. The
// result points into kPages, so it stays valid for the whole run and must not be deleted.
const PageText* PageOf(std::string_view name) {
    for (const PageText& page : kPages)
        if (name == page.name) return &page;
    return nullptr;
}

// A step popup carries its page in its own template.
template <class TStep>
void BuildStepPopup(engine::GameObject& root, const char* picture) {
    // The holder stays local: the page is built into it here, and the popup component is not told
    // about it.
    engine::Transform* holder = nullptr;
    BuildFrame<TStep>(root, holder);
    // An unknown picture name, or a child that could not be created, is passed over silently: the
    // popup still gets its frame and buttons but shows no lesson. A misspelt name in kStepPopups
    // therefore appears only as an empty window.
    if (const PageText* page = PageOf(picture))
        if (engine::GameObject* go = engine::GameObject::Create(page->name, holder)) BuildPage(*go, *page);
    root.SetActive(false);
}

struct StepPopup {
    const char* name;
    // A pointer to one instantiation of BuildStepPopup. All instantiations share this signature,
    // so popups of different classes fit in one table and Register can treat them alike.
    void (*build)(engine::GameObject&, const char*);
    const char* picture;
};
// To add a step, give its popup class and a page name found in kPages, and raise the count. Steps
// may share a page: PopupMergeTutorial and PopupTutorialMission01 both show img_tutorial_001.
const std::array<StepPopup, 17> kStepPopups{{
    {"PopupMergeTutorial", BuildStepPopup<PopupMergeTutorial>, "img_tutorial_001"},
    {"PopupTutorialArea1_0", BuildStepPopup<PopupTutorialArea1_0>, "img_tutorial_014"},
    {"PopupTutorialArea1_1", BuildStepPopup<PopupTutorialArea1_1>, "img_tutorial_006"},
    {"PopupTutorialCoinAppear00", BuildStepPopup<PopupTutorialCoinAppear00>, "img_tutorial_011"},
    {"PopupTutorialCoinAppear01", BuildStepPopup<PopupTutorialCoinAppear01>, "img_tutorial_013"},
    {"PopupTutorialDragonSleep00", BuildStepPopup<PopupTutorialDragonSleep00>, "img_tutorial_010_1"},
    {"PopupTutorialDragonSleep01", BuildStepPopup<PopupTutorialDragonSleep01>, "img_tutorial_010_2"},
    {"PopupTutorialDragonSleep02", BuildStepPopup<PopupTutorialDragonSleep02>, "img_tutorial_010_3"},
    {"PopupTutorialDragonSleep03", BuildStepPopup<PopupTutorialDragonSleep03>, "img_tutorial_010_4"},
    {"PopupTutorialMission01", BuildStepPopup<PopupTutorialMission01>, "img_tutorial_001"},
    {"PopupTutorialMission04_0", BuildStepPopup<PopupTutorialMission04_0>, "img_tutorial_002"},
    {"PopupTutorialMission04_1", BuildStepPopup<PopupTutorialMission04_1>, "img_tutorial_003"},
    {"PopupTutorialMission05_0", BuildStepPopup<PopupTutorialMission05_0>, "img_tutorial_004"},
    {"PopupTutorialMission05_1", BuildStepPopup<PopupTutorialMission05_1>, "img_tutorial_005"},
    {"PopupTutorialMission06", BuildStepPopup<PopupTutorialMission06>, "img_tutorial_007"},
    {"PopupTutorialMission07", BuildStepPopup<PopupTutorialMission07>, "img_tutorial_008"},
    {"PopupTutorialRainyStarted", BuildStepPopup<PopupTutorialRainyStarted>, "img_tutorial_009"},
}};

// The bottom buttons of the lobby hear the tutorial's flags.
void LinkBottomButtons() {
    // Ownership moves to UIServices, and every call of Register supplies a new object.
    UIServices::SetTutorials(std::make_unique<CampTutorialProgress>());
    // Static, so the token survives between calls. A repeated Register first removes the earlier
    // listener; without that, the buttons would be told of one finished tutorial several times.
    static int token = 0;
    CampTutorialManager::Instance().NotifyTutorialFinished.Remove(token);
    token = CampTutorialManager::Instance().NotifyTutorialFinished.Add([](CAMP_TUTORIAL_TYPE type) {
        // The buttons are searched for when a tutorial finishes, not when the listener is added.
        // The listener thus holds no pointer that could outlive a lobby, and it finds buttons made
        // after registration.
        for (UIBottomButtons* buttons : engine::GameObject::FindObjectsOfType<UIBottomButtons>())
            buttons->OnTutorialFinished(static_cast<int>(type));
    });
}

}  // namespace

void TutorialContent::Register() {
    engine::Templates::Register(kPopupName, BuildPopup);
    // Each lambda keeps its own copy of the row, because it runs later, when the template is
    // built, and the loop variable is gone by then.
    for (const PageText& page : kPages)
        engine::Templates::Register(page.name, [page](engine::GameObject& root) { BuildPage(root, page); });
    // The step's picture name is bound here, since a template builder receives nothing but the
    // root object.
    for (const StepPopup& step : kStepPopups)
        engine::Templates::Register(step.name,
                                    [step](engine::GameObject& root) { step.build(root, step.picture); });
    LinkBottomButtons();
}
