#include "content/TutorialContent.h"

#include <array>
#include <string>

#include "board/tutorial/CampTutorialManager.h"
#include "content/ContentUi.h"
#include "data/E_Resource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "framework/PopupManager.h"
#include "ui/PopupTutorial.h"

namespace {

using engine::Color;

// What each page teaches, in English and Korean, with the colour of its picture.
struct PageText {
    const char* name;
    const char* english;
    const char* korean;
    Color tint;
};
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
    {"img_tutorial_006", "Eggs hatch into dragons.", "알에서 드래곤이 태어나요.", {0.95f, 0.9f, 0.7f}},
    {"img_tutorial_007",
     "Double-tap trees of life to collect their orbs.",
     "생명의 나무를 두 번 눌러 구슬을 모으세요.",
     {0.45f, 0.8f, 0.45f}},
    {"img_tutorial_008", "Dragons harvest for you.", "드래곤이 대신 수확해요.", {0.9f, 0.6f, 0.4f}},
    {"img_tutorial_009", "Merge five for a bonus.", "다섯 개를 합치면 보너스!", {0.95f, 0.8f, 0.3f}},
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

constexpr engine::Vector2 kPictureSize{520, 380};

void BuildPage(engine::GameObject& root, const PageText& page) {
    root.SetLayer(engine::LayerMask::NameToLayer(GameConfig::CAMERA_UI));
    root.AddComponent<engine::RectTransform>()->SetSizeDelta(kPictureSize);
    // A simple drawing: a framed scene with three alike shapes, the lesson written beneath.
    engine::Image* frame = ContentUi::MakePanel("Frame", root.transform(), page.tint, {480, 240}, {0, 60});
    for (int i = 0; i < 3; ++i)
        ContentUi::MakePanel("Shape" + std::to_string(i), frame->transform(), {1, 1, 1, 0.85f}, {70, 70},
                             {-120.0f + 120.0f * static_cast<float>(i), 0});
    ContentUi::MakeLabel("TextEnglish", root.transform(), page.english, 26, {500, 60}, {0, -100},
                         {0.2f, 0.15f, 0.1f, 1});
    ContentUi::MakeLabel("TextKorean", root.transform(), page.korean, 24, {500, 60}, {0, -150},
                         {0.3f, 0.25f, 0.2f, 1});
}

void BuildPopup(engine::GameObject& root) {
    root.SetLayer(engine::LayerMask::NameToLayer(GameConfig::CAMERA_UI));
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    engine::Image* dimmer =
        ContentUi::MakePanel("ImageBlocker", root.transform(), {0, 0, 0, 0.6f}, {0, 0}, {0, 0});
    engine::Image* panel =
        ContentUi::MakePanel("PopupPanel", root.transform(), {0.97f, 0.94f, 0.86f, 1}, {600, 640}, {0, 20});
    ContentUi::Dress(panel, "PanelPopup");
    engine::GameObject* holder =
        ContentUi::MakeRect("ImageContainer", panel->transform(), kPictureSize, {0, 60});
    engine::Button* close = ContentUi::MakeButton("ButtonClose", panel->transform(), "X", {64, 64},
                                                  {256, 276}, {0.85f, 0.35f, 0.3f, 1});
    engine::Button* play = ContentUi::MakeButton("ButtonPlay", panel->transform(), "OK", {240, 90}, {0, -250},
                                                 {0.98f, 0.76f, 0.2f, 1});
    ContentUi::Dress(close, "ButtonRed");
    ContentUi::Dress(play, "ButtonYellow");

    auto* popup = root.AddComponent<PopupTutorial>();
    popup->imageBlocker = dimmer;
    popup->popupPanel = panel->gameObject();
    popup->buttonClose = close;
    popup->buttonPlay = play;
    popup->imageContainer = holder->transform();
    root.SetActive(false);
}

}  // namespace

void TutorialContent::Register() {
    engine::Templates::Register(kPopupName, BuildPopup);
    for (const PageText& page : kPages)
        engine::Templates::Register(page.name, [page](engine::GameObject& root) { BuildPage(root, page); });
    CampTutorialManager::RegisterSeams();
    CampTutorialManager::SetPopupOpener([](const std::string& templateName, std::function<void()> onHidden) {
        PopupManager* popups = PopupManager::Instance();
        if (popups == nullptr) return false;
        auto* popup = popups->Show<PopupTutorial>(Vornalis::E_Resource::PopupTutorial);
        if (popup == nullptr) return false;
        popup->SetImage(templateName);
        popup->delegateOnHide = std::move(onHidden);
        return true;
    });
}
