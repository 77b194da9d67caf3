/*
 * Drives the panel that describes the current selection: a creature, a board object or a quest.
 * Opening a view first goes through CancelSelect, which clears the last one and drops its object
 * listener; the view then sets currentType, fills its texts and picks the normal or quest canvas
 * group through SetInteractable. Until area 1 is unlocked the bar is inactive and waits on the
 * save container's AreaUnlockNotifier. Init wires the toggle and the button module, and Clear,
 * also run by OnDestroy, ends the subscriptions.
 */
#include "ui/UIDescriptionBar.h"

#include <fmt/format.h>

#include "board/objects/CampObjectBase.h"
#include "board/objects/EVT_OBJECT.h"
#include "creatures/DragonBase.h"
#include "data/Utils.h"
#include "data/registries/AssetManager.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/specs/ObjectSpec.h"
#include "data/specs/SpecManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/InterfaceTexts.h"
#include "ui/QuestInfoSource.h"
#include "ui/UIServices.h"

namespace {

void SetTextOf(const engine::Ref<engine::Text>& ref, const std::string& value) {
    if (engine::Text* t = ref.Get()) t->SetText(value);
}

// Changes alpha only; callers switch interactivity themselves, at once and not at the end of the
// fade.
void Fade(engine::CanvasGroup* group, float alpha) {
    if (!group) return;
    engine::DOFade(group, alpha, UIDescriptionBar::FADE_SECONDS);
}

}  // namespace

void UIDescriptionBar::Init() {
    if (engine::Button* toggle = btnShowAndHide.Get()) {
        // Removed first so that a second Init does not leave two handlers, which would flip the
        // bar twice for one press.
        toggle->onClick().Remove(_toggleToken);
        _toggleToken = toggle->onClick().Add([this] { OnBtnShowAndHide(); });
    }
    if (UIDescriptionBar_Module_Buttons* module = moduleFunctionButtons.Get()) module->Init();
    CampUserDataContainer* camp = DataManager::CampData();
    if (camp && camp->IsAreadAreaUnlocked(1)) {
        gameObject()->SetActive(true);
        return;
    }
    gameObject()->SetActive(false);
    StopListeningToArea();
    if (camp) {
        _areaSource = camp;
        _areaToken = camp->AreaUnlockNotifier.Add([this] { OnAreaUnlocked(); });
    }
}

void UIDescriptionBar::OnAreaUnlocked() {
    CampUserDataContainer* camp = DataManager::CampData();
    // The notice names no area, so the bar stays inactive and keeps listening until area 1 is
    // open.
    if (!camp || !camp->IsAreadAreaUnlocked(1)) return;
    StopListeningToArea();
    gameObject()->SetActive(true);
}

void UIDescriptionBar::StopListeningToArea() {
    // The stored container is used only if it is still the current one; otherwise it is just
    // forgotten.
    if (_areaSource && _areaSource == DataManager::CampData())
        _areaSource->AreaUnlockNotifier.Remove(_areaToken);
    _areaSource = nullptr;
    _areaToken = 0;
}

// Leaves nothing subscribed, so a bar outliving its lobby hears nothing.
void UIDescriptionBar::Clear() {
    if (engine::Button* toggle = btnShowAndHide.Get()) toggle->onClick().Remove(_toggleToken);
    _toggleToken = 0;
    StopListeningToObject();
    StopListeningToArea();
}

void UIDescriptionBar::OnDestroy() {
    Clear();
}

void UIDescriptionBar::OnBtnShowAndHide() {
    _bShowingBar = !_bShowingBar;
    if (engine::CanvasGroup* panel = canvasGroupNormalPanelOnly.Get()) {
        panel->SetInteractable(_bShowingBar);
        Fade(panel, _bShowingBar ? 1.0f : 0.0f);
    }
    if (engine::RectTransform* arrow = rectShowAndHide.Get()) {
        engine::Vector3 scale = arrow->transform()->localScale();
        // Mirrors the arrow by negating x: a scale of 1 goes to -1, and the next press brings it
        // back to 1.
        arrow->transform()->SetLocalScale({-scale.x, scale.y, scale.z});
    }
}

std::string UIDescriptionBar::StaminaLine(int current, int maximum) {
    // The format text is looked up at run time, hence fmt::runtime. It must keep valid
    // placeholders, since fmt throws format_error on a bad one. With the key itself as the text, 3
    // and 5 give "stamina left : 3 (of 5).".
    return fmt::format(fmt::runtime(InterfaceTexts::Get("stamina left : {0} (of {1}).")), current, maximum);
}

void UIDescriptionBar::SetMain(const std::string& main, const std::string& sub) {
    SetTextOf(textMain, main);
    SetTextOf(textSub, sub);
}

// Returns the bar to idle. The three Clear methods for the views come before currentType is reset,
// because each acts only when its own type is current; they may leave blank texts, so the idle
// line is written after them.
void UIDescriptionBar::CancelSelect() {
    ClearObjectInfo();
    ClearCreatureInfo();
    ClearQuestInfo();
    StopListeningToObject();
    currentType = E_DESCTYPE::NONE;
    SetMain(Utils::GetLocalString(IDLE_STRING_ID), "");
    if (UIDescriptionBar_Module_Buttons* module = moduleFunctionButtons.Get()) module->Cancel();
    SetInteractable(currentType);
}

void UIDescriptionBar::ShowDragonInfo(engine::Component& dragon) {
    CancelSelect();
    currentCreature = &dragon;
    currentType = E_DESCTYPE::DRAGON;
    // A component that is not a DragonBase keeps the idle text but is still passed to the button
    // module.
    if (auto* creature = dynamic_cast<DragonBase*>(&dragon)) {
        SetMain(fmt::format("{0}", Utils::GetLocalString(creature->Spec().strIdName)),
                StaminaLine(creature->GetCurrentStemina(), creature->MaxStemina()));
    }
    if (UIDescriptionBar_Module_Buttons* module = moduleFunctionButtons.Get())
        module->SetButtonsForCreature(dragon);
    SetInteractable(E_DESCTYPE::DRAGON);
}

void UIDescriptionBar::ShowCampObjectInfo(CampObjectBase& object) {
    CancelSelect();
    currentType = E_DESCTYPE::OBJECT;
    currentObject = &object;
    const ObjectSpec& spec = object.Spec();
    std::string name = Utils::GetLocalString(spec.strIdObjName);
    // The level is added only when strIdLevel is not 0.
    std::string main =
        spec.strIdLevel != 0 ? fmt::format("{0} - {1}", name, Utils::GetLocalString(spec.strIdLevel)) : name;
    SetMain(main, Utils::GetLocalString(spec.strIdObjDesc));
    if (UIDescriptionBar_Module_Buttons* module = moduleFunctionButtons.Get())
        module->SetButtonsForObject(object);
    // Kept with the token, so StopListeningToObject can unsubscribe later and skip an object that
    // no longer resolves.
    _listenedObject = &object;
    _objectToken = object.NotificationObjectEvt.Add(
        [this](EVT_OBJECT evt) { ShowingObjectEventListener(static_cast<int>(evt)); });
    SetInteractable(E_DESCTYPE::OBJECT);
}

void UIDescriptionBar::ShowingObjectEventListener(int evt) {
    auto e = static_cast<EVT_OBJECT>(evt);
    // Other events leave the view open. CancelSelect removes this listener while its event is
    // still being delivered.
    if (e == EVT_OBJECT::MERGED || e == EVT_OBJECT::BUBBLED || e == EVT_OBJECT::TERMINATED) CancelSelect();
}

void UIDescriptionBar::StopListeningToObject() {
    if (CampObjectBase* object = _listenedObject.Get()) object->NotificationObjectEvt.Remove(_objectToken);
    _listenedObject = nullptr;
    _objectToken = 0;
}

// The quest view first cancels what was shown, as the other views do, so no object listener is left behind.
void UIDescriptionBar::ShowQuestInfo(CampObjectBase& object) {
    QuestInfo info;
    // Asked before CancelSelect, so an object without a quest leaves the present view standing.
    if (!UIServices::Quests().TryGetQuestInfo(object, info)) return;
    CancelSelect();
    currentType = E_DESCTYPE::QUEST;
    currentQuest = &object;
    SetTextOf(textQuestTitle, Utils::GetLocalString(info.strIdName));
    SetTextOf(textQuestMain, fmt::format("{0}  {1}/{2}", Utils::GetLocalString(info.strIdDesc),
                                         info.currentCount, info.goalCount));
    // Stays as the reward name when no spec is found for the statue of that level.
    std::string reward = "Undefined";
    ObjectSpec* statue = nullptr;
    if (SpecManager* specs = SpecManager::Instance();
        specs && specs->TryGetObjectSpec(Utils::MakeObjectID(ANCIENT_STATUE_CHAIN, info.rewardLv), statue) &&
        statue)
        reward = Utils::GetLocalString(statue->strIdObjName);
    SetTextOf(textQuestSub, fmt::format("Reward : {0}", reward));
    if (engine::Image* image = imageQuest.Get())
        if (AssetManager* assets = AssetManager::HasInstance() ? AssetManager::Instance() : nullptr)
            image->SetSprite(assets->GetQuestImage(info.imageID));
    SetInteractable(E_DESCTYPE::QUEST);
}

void UIDescriptionBar::ClearObjectInfo() {
    if (currentType != E_DESCTYPE::OBJECT) return;
    StopListeningToObject();
    if (UIDescriptionBar_Module_Buttons* module = moduleFunctionButtons.Get()) {
        module->Cancel();
        // The module has its own reference to the object, which has to go as well.
        module->currentObject = nullptr;
    }
    SetMain("", "");
    currentObject = nullptr;
    currentType = E_DESCTYPE::NONE;
}

void UIDescriptionBar::ClearCreatureInfo() {
    if (currentType != E_DESCTYPE::DRAGON) return;
    if (UIDescriptionBar_Module_Buttons* module = moduleFunctionButtons.Get()) {
        module->Cancel();
        module->currentCreature = nullptr;
    }
    SetMain("", "");
    currentCreature = nullptr;
    currentType = E_DESCTYPE::NONE;
}

void UIDescriptionBar::ClearQuestInfo() {
    if (currentType != E_DESCTYPE::QUEST) return;
    SetMain("", "");
    currentQuest = nullptr;
    currentType = E_DESCTYPE::NONE;
}

void UIDescriptionBar::SetInteractable(E_DESCTYPE type) {
    // BUBBLE leaves both groups as they are; QUEST shows the quest group, and the other types,
    // NONE included, the normal one.
    if (type == E_DESCTYPE::BUBBLE) return;
    bool quest = type == E_DESCTYPE::QUEST;
    if (engine::CanvasGroup* normal = canvasGroupNormalAll.Get()) {
        normal->SetInteractable(!quest);
        // A group faded to alpha 0 could still catch presses meant for the other, so its raycasts
        // are switched too.
        normal->SetBlocksRaycasts(!quest);
        Fade(normal, quest ? 0.0f : 1.0f);
    }
    if (engine::CanvasGroup* questGroup = canvasGroupQuestAll.Get()) {
        questGroup->SetInteractable(quest);
        questGroup->SetBlocksRaycasts(quest);
        Fade(questGroup, quest ? 1.0f : 0.0f);
    }
}
