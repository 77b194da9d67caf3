/*
 * Lists the eggs and creatures of one chain and merges them straight from the list. Show holds the
 * board still, builds the chain tabs and opens the first chain; a tab click rebuilds the list for
 * its chain through BuildMyDragons. That method gathers weak lists of eggs and creatures, which
 * the slots are made from and which the merge methods later check again for what is still alive. A
 * merge creates its result first, then removes what it used, raises quests, saves and hides the
 * popup.
 */
#include "ui/PopupMyDragons.h"

#include <fmt/format.h>

#include <algorithm>

#include "analytics/AppEventManager.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/ICampObject.h"
#include "board/engine/CampEngine.h"
#include "board/objects/CampObjectBase.h"
#include "board/quests/EventManager.h"
#include "creatures/DragonBase.h"
#include "creatures/DragonManager.h"
#include "data/Static.h"
#include "data/Utils.h"
#include "data/saves/CampCreatureDataContainer.h"
#include "data/saves/CampObjectData.h"
#include "data/saves/CampObjectDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/saves/EggMergeJournal.h"
#include "data/specs/BehaviourSpecs.h"
#include "data/specs/SpecManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/DragonTypeSlot.h"
#include "ui/MyDragonSlot.h"

namespace {

// The two merge sizes. Three or four of a kind use up three and give one result; five or more use
// up five and give two. Of seven, two are left over.
constexpr int kMergeFew = 3;
constexpr int kMergeMany = 5;
constexpr float kDefaultScreenWidth = 720;

// Where the first of n items stands so that the row is centred on zero.
float RowStart(int n, float gap) {
    // With a gap of 300, five items start at 0 - 600 = -600, and four at 150 - 600 = -450, so the
    // four stand at -450, -150, 150 and 450.
    return (n % 2 == 1 ? 0.0f : gap / 2) - gap * static_cast<float>(n / 2);
}

void SetWidth(engine::GameObject* object, float width) {
    if (!object) return;
    if (auto* rect = object->GetComponent<engine::RectTransform>())
        rect->SetSizeDelta({width, rect->sizeDelta().y});
}

// The object must not be null; both callers check it first. A UI object is moved by its anchored
// position, one without a RectTransform by its local position.
void PlaceAt(engine::GameObject* object, float x) {
    if (auto* rect = object->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({x, 0});
    else
        object->transform()->SetLocalPosition({x, 0, 0});
}

}  // namespace

void PopupMyDragons::VornalisAwake() {
    if (engine::Button* b = btnClose.Get()) _closeToken = b->onClick().Add([this] { OnCloseBtn(); });
}

// The assigned board wins; without one, the active board is used. Show and MakeCreatures both ask
// here, so the board held and the board focused are chosen by the same rule.
CampEngine* PopupMyDragons::Board() const {
    if (CampEngine* board = campEngine.Get()) return board;
    return CampEngine::Active();
}

// Takes the first holder with a positive width. A rect that reports zero is passed over, and the
// default keeps the slide computable when neither holder has a width.
float PopupMyDragons::StripWidth() const {
    // The list's clipping parent, else the popup's root, which spans the canvas.
    engine::GameObject* list = mydragonScrollItemContainer.Get();
    engine::Transform* strip = list ? list->transform()->parent() : nullptr;
    for (engine::GameObject* holder : {strip ? strip->gameObject() : nullptr, gameObject()}) {
        auto* rect = holder ? holder->GetComponent<engine::RectTransform>() : nullptr;
        const float width = rect ? rect->rect().width : 0;
        if (width > 0) return width;
    }
    return kDefaultScreenWidth;
}

void PopupMyDragons::Show() {
    _hold.Take(Board());
    AbstractPopup::Show();
    ClearMyDragonSlots();
    BuildDragonTypeTab();
    BuildMyDragons(FIRST_CHAIN);
}

void PopupMyDragons::Hide() {
    AbstractPopup::Hide();
    _hold.Release();
}

void PopupMyDragons::VornalisOnDisable() {
    _hold.Release();
    AbstractPopup::VornalisOnDisable();
}

void PopupMyDragons::VornalisOnDestroy() {
    _hold.Release();
    // The slide moves the list's rect, so it is stopped before the popup is torn down.
    collectionTween.Kill();
    if (engine::Button* b = btnClose.Get()) b->onClick().Remove(_closeToken);
    AbstractPopup::VornalisOnDestroy();
}

// The scripts are told to clean up while their game objects still exist; only then are the objects
// destroyed. References already gone are skipped.
void PopupMyDragons::ClearTypeSlots() {
    for (const engine::Ref<DragonTypeSlot>& ref : _listTypeSlotScripts)
        if (DragonTypeSlot* slot = ref.Get()) slot->Destroy();
    for (const engine::Ref<engine::GameObject>& ref : _listTypeSlots)
        if (engine::GameObject* object = ref.Get()) engine::Object::Destroy(object);
    _listTypeSlots.clear();
    _listTypeSlotScripts.clear();
}

// Rebuilds the tabs from nothing at each opening, since merges and hatching change which chains
// are held. A chain gets a tab when it has a creature or a listed egg; without an active camp,
// only creatures count.
void PopupMyDragons::BuildDragonTypeTab() {
    ClearTypeSlots();
    if (!SpecManager::HasInstance()) return;
    Camp* camp = CampEngine::ActiveCamp();
    engine::GameObject* container = typeScrollItemContainer.Get();
    for (const Raw_CreatureChainSpec& row : SpecManager::Instance()->GetCreatureChainList()) {
        const bool hasCreature =
            !DragonManager::Instance().GetDragons(static_cast<CreatureChainType>(row.chainID)).empty();
        const bool hasEgg =
            camp && !camp->GetCampObjects(static_cast<ObjectChainType>(row.chainID), 1, true).empty();
        if (!hasCreature && !hasEgg) continue;
        engine::GameObject* tab =
            engine::Templates::Instantiate(typeSlotTemplate, container ? container->transform() : nullptr);
        DragonTypeSlot* script = tab ? tab->GetComponent<DragonTypeSlot>() : nullptr;
        if (!script) {
            engine::Log::Error("[PopupMyDragons] no chain tab template: " + typeSlotTemplate);
            if (tab) engine::Object::Destroy(tab);
            return;
        }
        script->SetSlot(row, [this](int chainID) { OnTypeTabButtonClicked(chainID); });
        _listTypeSlots.emplace_back(tab);
        _listTypeSlotScripts.emplace_back(script);
    }
    const int n = static_cast<int>(_listTypeSlots.size());
    // The container is sized only after the loop, because skipped chains take no place. With a gap
    // of 245, three tabs give a width of 735 and stand at -245, 0 and 245.
    SetWidth(container, GAP_TYPE_X * static_cast<float>(n));
    const float x0 = RowStart(n, GAP_TYPE_X);
    for (int i = 0; i < n; ++i)
        if (engine::GameObject* tab = _listTypeSlots[i].Get())
            PlaceAt(tab, x0 + GAP_TYPE_X * static_cast<float>(i));
}

// Gathers first and lays out afterwards, because the row's width and start depend on the total of
// eggs and creatures. An empty chain leaves the list cleared and the container as it was.
void PopupMyDragons::BuildMyDragons(int chainID) {
    ClearMyDragonSlots();
    if (Camp* camp = CampEngine::ActiveCamp())
        for (ICampObject* object : camp->GetCampObjects(static_cast<ObjectChainType>(chainID), 1, true))
            if (auto* egg = dynamic_cast<CampObjectBase*>(object)) _listEggs.emplace_back(egg);
    for (DragonBase* creature : DragonManager::Instance().GetDragons(static_cast<CreatureChainType>(chainID)))
        _listDragons.emplace_back(creature);
    const int eggs = static_cast<int>(_listEggs.size());
    const int total = eggs + static_cast<int>(_listDragons.size());
    engine::Log::Info(
        fmt::format("chainID = {} eggcount = {} creaturecount = {}", chainID, eggs, _listDragons.size()));
    if (total == 0) return;

    engine::GameObject* container = mydragonScrollItemContainer.Get();
    const float width = GAP_MYDRAGON_X * static_cast<float>(total);
    SetWidth(container, width);
    // A slide still running from the previous tab would fight the new one over the same position.
    collectionTween.Kill();
    if (auto* rect = container ? container->GetComponent<engine::RectTransform>() : nullptr) {
        // Opens on the first slot, whole: the list's left edge at the strip's.
        const float shown = width * container->transform()->localScale().x;
        const float strip = StripWidth();
        // A centred list wider than the strip overhangs equally on both sides, so moving it right
        // by half the excess brings its left edge into view. At scale 1, five slots of 300 make
        // 1500; in a strip of 720 the target is (1500 - 720) / 2 = 390. A list that fits stays
        // centred at 0.
        const float to = shown <= strip ? 0.0f : (shown - strip) / 2;
        collectionTween = engine::DOAnchorPos(rect, {to, rect->anchoredPosition().y}, SLIDE_SECONDS);
    }
    // Eggs come first and creatures follow in the same row. With two eggs and three creatures, the
    // eggs stand at -600 and -300 and the creatures start at -600 + 2 * 300 = 0.
    const float x0 = RowStart(total, GAP_MYDRAGON_X);
    BuildEggSlots(x0);
    BuildDragonSlots(x0 + GAP_MYDRAGON_X * static_cast<float>(eggs));
}

MyDragonSlot* PopupMyDragons::AddListSlot(float x) {
    engine::GameObject* container = mydragonScrollItemContainer.Get();
    engine::GameObject* object =
        engine::Templates::Instantiate(myDragonSlotTemplate, container ? container->transform() : nullptr);
    MyDragonSlot* slot = object ? object->GetComponent<MyDragonSlot>() : nullptr;
    if (!slot) {
        engine::Log::Error("[PopupMyDragons] no list slot template: " + myDragonSlotTemplate);
        if (object) engine::Object::Destroy(object);
        return nullptr;
    }
    PlaceAt(object, x);
    // The object and its script are stored together, so both lists stay the same length and
    // ClearMyDragonSlots can release the script before the object.
    _listMyDragonSlots.emplace_back(object);
    _listMyDragonScripts.emplace_back(slot);
    return slot;
}

// Each egg slot gets the size of the whole egg list as its merge count, since the eggs gathered
// form one group. An egg that has vanished takes no place, so the next one moves up.
void PopupMyDragons::BuildEggSlots(float x) {
    const int count = static_cast<int>(_listEggs.size());
    for (const engine::Ref<CampObjectBase>& ref : _listEggs) {
        CampObjectBase* egg = ref.Get();
        if (!egg) continue;
        MyDragonSlot* slot = AddListSlot(x);
        if (!slot) return;
        slot->SetEggSlot(egg->ObjectID(), count, [this](int id, bool isegg, int mergecount) {
            OnMergeButtonClicked(id, isegg, mergecount);
        });
        x += GAP_MYDRAGON_X;
    }
}

std::vector<DragonBase*> PopupMyDragons::CountDragonLevel(int level) const {
    std::vector<DragonBase*> out;
    for (const engine::Ref<DragonBase>& ref : _listDragons)
        if (DragonBase* creature = ref.Get(); creature && creature->Level() == level) out.push_back(creature);
    return out;
}

// Walks the levels upwards so that creatures of one level stand side by side. The merge count is
// that of the level, not of the chain: two of level 1 and three of level 2 give counts of 2, 2, 3,
// 3, 3.
void PopupMyDragons::BuildDragonSlots(float x) {
    for (int level = 1; level <= MAX_LISTED_LEVEL; ++level) {
        const std::vector<DragonBase*> creatures = CountDragonLevel(level);
        const int count = static_cast<int>(creatures.size());
        for (DragonBase* creature : creatures) {
            MyDragonSlot* slot = AddListSlot(x);
            if (!slot) return;
            slot->SetCreatureSlot(
                creature->Spec().creatureID, count,
                [this](int id, bool isegg, int mergecount) { OnMergeButtonClicked(id, isegg, mergecount); });
            x += GAP_MYDRAGON_X;
        }
    }
}

// Runs before each rebuild, so slots of one chain never mix with those of another. It also empties
// the egg and creature lists that merging reads, so it must not run between a slot's click and the
// count in DeleteEgg or DeleteDragon.
void PopupMyDragons::ClearMyDragonSlots() {
    for (const engine::Ref<MyDragonSlot>& ref : _listMyDragonScripts)
        if (MyDragonSlot* slot = ref.Get()) slot->Destroy();
    for (const engine::Ref<engine::GameObject>& ref : _listMyDragonSlots)
        if (engine::GameObject* object = ref.Get()) engine::Object::Destroy(object);
    _listMyDragonSlots.clear();
    _listMyDragonScripts.clear();
    _listEggs.clear();
    _listDragons.clear();
}

void PopupMyDragons::OnMergeButtonClicked(int targetid, bool isegg, int mergecount) {
    if (isegg)
        DeleteEgg(targetid, mergecount);
    else
        DeleteDragon(targetid, mergecount);
}

std::vector<CampObjectBase*> PopupMyDragons::LiveEggs(int level) const {
    std::vector<CampObjectBase*> out;
    for (const engine::Ref<CampObjectBase>& ref : _listEggs) {
        CampObjectBase* egg = ref.Get();
        // An egg merged or moved away on the board meanwhile is not counted.
        if (egg && !egg->IsTerminated() && egg->GetAnchorCell() && egg->Level() == level) out.push_back(egg);
    }
    return out;
}

// Keeps a listed creature only if the manager still knows its UID and answers with the very same
// object. The lookup is tested first, so a value left in the out parameter by an earlier round is
// never compared.
std::vector<DragonBase*> PopupMyDragons::LiveDragons(int level) const {
    std::vector<DragonBase*> out;
    DragonBase* listed = nullptr;
    for (DragonBase* creature : CountDragonLevel(level))
        if (DragonManager::Instance().TryGetCreature(creature->UID(), listed) && listed == creature)
            out.push_back(creature);
    return out;
}

// Merges eggs of the clicked egg's level. The count passed by the slot dates from when the list
// was built, so it is ignored and the live eggs are counted anew; fewer than three end the merge
// with nothing changed.
void PopupMyDragons::DeleteEgg(int objectid, int mergecount) {
    (void)mergecount;
    const std::vector<CampObjectBase*> list = LiveEggs(Utils::GetObjectLevel(objectid));
    const int size = static_cast<int>(list.size());
    if (size < kMergeFew) return;
    const int n = size < kMergeMany ? kMergeFew : kMergeMany;

    // The creature is settled before a single egg is used, so a merge that cannot hatch costs nothing.
    EggMergeSpec* eggSpec = nullptr;
    if (!SpecManager::HasInstance() || !SpecManager::Instance()->TryGetEggMergeSpec(objectid, eggSpec) ||
        !eggSpec) {
        engine::Log::Error("머지스펙 없음");
        return;
    }
    int creatureID = 0;
    CreatureSpec* creatureSpec = nullptr;
    // One roll settles the kind for the whole merge, so both creatures of a five-egg merge share
    // the same id. An id of 0 counts as no result.
    if (!eggSpec->diceResult.TryRollDice(creatureID) || creatureID == 0 ||
        !SpecManager::Instance()->TryGetCreatureSpec(creatureID, creatureSpec)) {
        engine::Log::Error(
            fmt::format("[PopupMyDragons] egg {} rolled no creature ({})", objectid, creatureID));
        return;
    }
    EggMergeJournal::Entry record;
    // The new creatures' UIDs go straight into the merge record. If none could be made, the method
    // leaves here with the eggs untouched.
    if (MakeCreatures(creatureID, size < kMergeMany ? 1 : 2, true, &record.creatureUIDs) == 0) return;

    for (int i = 0; i < n; ++i) {
        // The saved id and cell are copied before the egg is detached and terminated, since the
        // record needs them as they stood on the board.
        if (const CampObjectData* saved = list[i]->data)
            record.eggs.push_back({saved->objectID, saved->x, saved->y});
        list[i]->DetachFromCampCells();
        list[i]->Terminate();
    }
    const int chain = static_cast<int>(Utils::GetObjectChainType(objectid));
    EventManager::RaiseQuest(QuestType::MERGE_EGG, chain);
    EventManager::RaiseQuest(QuestType::MERGE, chain);
    if (size >= kMergeMany) EventManager::RaiseQuest(QuestType::MERGE_5, chain);
    // The creatures are written before the eggs go from the object save, under a record of the merge: a
    // stop in between is completed at the next start, so it never leaves both, nor neither.
    const bool recorded = EggMergeJournal::Write(record);
    bool written = true;
    if (CampCreatureDataContainer* creatures = DataManager::CreatureData()) written = creatures->SaveToFile();
    // The object save is called first in the expression, so it runs even when the creature save
    // failed; written stays true only if both succeeded.
    if (CampObjectDataContainer* objects = DataManager::ObjectData())
        written = objects->SaveToFile() && written;
    // The record is dropped only once both saves are on disk. After a failure it stays, so the
    // merge can still be completed at the next start.
    if (recorded && written) EggMergeJournal::Clear();
    Hide();
}

// Merges creatures of one chain and level into the next level. The chain and level are read from
// the id, and the live creatures are counted anew instead of trusting the count of the slot.
void PopupMyDragons::DeleteDragon(int creatureid, int mergecount) {
    (void)mergecount;
    int chain = 0;
    int level = 0;
    Utils::ParseCreatureID(creatureid, chain, level);
    const std::vector<DragonBase*> list = LiveDragons(level);
    const int size = static_cast<int>(list.size());
    if (size < kMergeFew) return;
    const int n = size < kMergeMany ? kMergeFew : kMergeMany;

    // The result keeps the chain and goes up one level, so three of level 2 ask for level 3. The
    // spec is looked up only to prove that such a creature exists; at the end of a chain the merge
    // stops here at no cost.
    const int resultID = Utils::MakeCreatureID(chain, level + 1);
    CreatureSpec* resultSpec = nullptr;
    if (!SpecManager::HasInstance() || !SpecManager::Instance()->TryGetCreatureSpec(resultID, resultSpec)) {
        engine::Log::Error(fmt::format("[PopupMyDragons] no creature {} to merge into", resultID));
        return;
    }
    // Made before the others go, so that a failure to make one keeps the creatures it would have cost.
    if (MakeCreatures(resultID, size >= kMergeMany ? 2 : 1, false) == 0) return;
    for (int i = 0; i < n; ++i)
        DragonManager::Instance().DeleteDragon(list[i]);
    EventManager::RaiseQuest(QuestType::MERGE_CREATURE, chain);
    EventManager::RaiseQuest(QuestType::MERGE, chain);
    if (size >= kMergeMany) EventManager::RaiseQuest(QuestType::MERGE_5, chain);
    // Both the creatures used and the ones made live in the creature save: one atomic write.
    if (CampCreatureDataContainer* creatures = DataManager::CreatureData()) creatures->SaveToFile();
    Hide();
}

// Puts the new creatures at the anchor cell of the house the camp picks, or at the origin when
// there is no camp, house or anchor. A creature that fails to hatch is skipped, so the answer can
// be lower than count; callers treat only 0 as failure. UIDs are collected when asked for, and the
// merge event is sent only for creatures not made from eggs.
int PopupMyDragons::MakeCreatures(int creatureID, int count, bool byEgg, std::vector<int>* uids) {
    engine::Vector3 place{0, 0, 0};
    ICreatureHouse* house = nullptr;
    if (Camp* camp = CampEngine::ActiveCamp(); camp && camp->TryGetMostLessSleepHouse(house))
        if (auto* object = dynamic_cast<ICampObject*>(house))
            if (CampCell* anchor = object->GetAnchorCell()) place = anchor->displayPos;
    int made = 0;
    for (int i = 0; i < count; ++i) {
        DragonBase* creature = DragonManager::Instance().HatchFromEgg(creatureID, place);
        if (!creature) continue;
        ++made;
        if (uids) uids->push_back(creature->UID());
        if (!byEgg && AppEventManager::HasInstance()) AppEventManager::Instance()->DragonMerged(creatureID);
    }
    if (CampEngine* board = Board()) board->FocusOnPosition({place.x, place.y});
    return made;
}
