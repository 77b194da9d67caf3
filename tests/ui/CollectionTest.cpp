/*
 * Tests the popup that lists the player's eggs and creatures by chain and merges them from the
 * list. The fixture fills the data tables, builds the board and puts an in-memory analytics sink
 * in place; a test then lays eggs or makes creatures, opens the popup, picks a chain's tab and
 * presses a slot's merge button. Results are read from several sides: the popup's slots, the
 * board, the creature roster, the save files, the raised quests and the analytics events. Boards
 * and rosters persist between the cases of a loop, so cases either clean up or count from a
 * starting value.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "analytics/AppEventManager.h"
#include "board/bubbles/BubbleManager.h"
#include "board/engine/CampEngine.h"
#include "content/CollectionTemplates.h"
#include "creatures/HarvestTestSupport.h"
#include "engine/core/Log.h"
#include "engine/services/MemorySocialSdk.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/E_Resource.h"
#include "framework/PopupManager.h"
#include "ui/DragonTypeSlot.h"
#include "ui/MyDragonSlot.h"
#include "ui/PopupMyDragons.h"

namespace {

using harvesttest::HarvestFixture;
using STATE = DragonBase::STATE;

constexpr int kEmberChain = 5001;
constexpr int kMossChain = 5002;
constexpr int kNoSpecChain = 5003;    // eggs without an egg-merge row
constexpr int kBlankChain = 5004;     // eggs whose dice rolls nothing
constexpr int kTwoFacedChain = 5005;  // eggs hatching either of two creatures
constexpr int kTallChain = 5006;      // also has creatures of level 9
constexpr int kHouseChain = 1000;

// The egg of a chain is its object of level 1.
int Egg(int chain) {
    return Utils::MakeObjectID(chain, 1);
}
// The same chain number serves eggs and creatures, but the two IDs are made by different functions
// and count in different tables.
int Creature(int chain, int level) {
    return Utils::MakeCreatureID(chain, level);
}

// Seven creature chains with their eggs, the egg-merge dice of the first two, a house, the collection's
// templates and an in-memory analytics sink, on an open 9×9 board.
class CollectionTest : public HarvestFixture {
  protected:
    void SetUp() override {
        HarvestFixture::SetUp();
        CollectionTemplates::Register();
        auto sdk = std::make_unique<engine::MemorySocialSdk>();
        // Taken before the ownership moves to Services; it stays valid until TearDown sets the
        // service to null.
        social = sdk.get();
        engine::Services::SetSocial(std::move(sdk));
        social->Init(nullptr);
        Step();
        AppEventManager::Instance()->Init();
        BubbleManager::Instance()->Initialize();

        Object(kHouseChain, 1);
        raw.listHouse.push_back({Utils::MakeObjectID(kHouseChain, 1), 0.0f});
        for (int chain = 5001; chain <= 5007; ++chain) {
            Object(chain, 1);
            Object(chain, 2);
            raw.listCrtChain.push_back({chain, 600000 + chain, "DragonEmber"});
            // Level 9 lies above what the list shows and is there for the tall chain's test; level
            // 4 is the highest a merge makes here.
            for (int level : {1, 2, 3, 4, 9}) {
                Raw_CreatureGeneralSpec g;
                g.creatureID = Creature(chain, level);
                g.strIdName = 605001;
                g.maxStamina = 3;
                g.initStamina = 3;
                // Makes the level readable from a slot: "power 20" is a creature of level 2.
                g.power = 10 * level;
                g.moveSpeed = 1.5f;
                g.harvestSpeed = 1.0f;
                g.recoverySpeed = 1.0f;
                raw.listCrtGeneral.push_back(g);
            }
        }
        raw.listEgg.push_back({Egg(kEmberChain), Dice(Creature(kEmberChain, 1))});
        raw.listEgg.push_back({Egg(kMossChain), Dice(Creature(kMossChain, 1))});
        raw.listEgg.push_back({Egg(kBlankChain), Dice(0)});
        // Two dice entries joined by a slash, so that one egg can give either creature.
        raw.listEgg.push_back({Egg(kTwoFacedChain),
                               Dice(Creature(kTwoFacedChain, 1)) + "/" + Dice(Creature(kTwoFacedChain, 2))});
        BuildBoard(9, 9);
    }
    void TearDown() override {
        // The popups go first, while what they show still exists. The analytics sink goes last,
        // after the event manager that sends to it.
        if (PopupManager::HasInstance())
            engine::Object::DestroyImmediate(PopupManager::Instance()->gameObject());
        BubbleManager::Release();
        if (AppEventManager::HasInstance())
            engine::Object::DestroyImmediate(AppEventManager::Instance()->gameObject());
        HarvestFixture::TearDown();
        engine::Services::SetSocial(nullptr);
    }

    PopupMyDragons* Open() {
        auto* popup = PopupManager::Instance()->Show<PopupMyDragons>(Vornalis::E_Resource::PopupMyDragons);
        // A fatal assertion cannot be used in a function that returns a value, so a failed opening
        // is recorded and null is returned.
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    // Eggs on the next free cells of the top rows.
    std::vector<CampObjectBase*> Eggs(int chain, int count) {
        std::vector<CampObjectBase*> made;
        for (int i = 0; i < count; ++i) {
            // Counts row by row over the 9 columns: nextCell 10 is x 1, y 1. The counter runs on
            // between calls, so later eggs land behind earlier ones; nobody checks that a cell is
            // free.
            made.push_back(MakeAt(chain, 1, nextCell % 9, nextCell / 9));
            ++nextCell;
        }
        return made;
    }
    // Takes the eggs laid by Eggs off the board again.
    void ClearEggs() {
        // Goes over every cell the counter has passed and removes whatever camp object stands
        // there; cells emptied by a merge are skipped.
        for (int i = 0; i < nextCell; ++i)
            if (auto* object = dynamic_cast<CampObjectBase*>(camp->GetCell(i % 9, i / 9)->campobject)) {
                // Leaves its cell before it ends, so that the cell is free for the next case.
                object->DetachFromCampCells();
                object->Terminate();
            }
        nextCell = 0;
    }
    std::vector<DragonBase*> Creatures(int chain, int level, int count) {
        std::vector<DragonBase*> made;
        for (int i = 0; i < count; ++i)
            made.push_back(DragonManager::Instance().MakeCreatureByID(Creature(chain, level)));
        return made;
    }
    static std::vector<float> SlotXs(const PopupMyDragons& popup) {
        std::vector<float> xs;
        for (const auto& ref : popup._listMyDragonSlots)
            xs.push_back(ref->GetComponent<engine::RectTransform>()->anchoredPosition().x);
        return xs;
    }
    static std::vector<float> TabXs(const PopupMyDragons& popup) {
        std::vector<float> xs;
        for (const auto& ref : popup._listTypeSlots)
            xs.push_back(ref->GetComponent<engine::RectTransform>()->anchoredPosition().x);
        return xs;
    }
    // What each slot offers: its merge label, or "power N" when the power box shows.
    static std::vector<std::string> Offers(const PopupMyDragons& popup) {
        std::vector<std::string> offers;
        for (const auto& ref : popup._listMyDragonScripts) {
            const MyDragonSlot& slot = *ref.Get();
            const bool button = slot.btnContainer->activeSelf();
            // Exactly one of the merge button and the power box may show; both or neither is a
            // failure.
            EXPECT_NE(button, slot.powerContainer->activeSelf());
            offers.push_back(button ? slot.btnText->text() : "power " + slot.powerText->text());
        }
        return offers;
    }
    static int CountCreatures(int creatureID) {
        int n = 0;
        // Adds one for each match, the comparison counting as 0 or 1.
        for (DragonBase* creature : DragonManager::Instance().GetAllDragons())
            n += creature->Spec().creatureID == creatureID;
        return n;
    }
    // A file that does not exist reads as an empty object. Broken JSON does not throw but gives a
    // discarded value, which is no object, so SavedCount finds nothing in either.
    nlohmann::json SavedFile(const char* name) const {
        std::ifstream in(PersistentFile(name));
        if (!in) return nlohmann::json::object();
        return nlohmann::json::parse(in, nullptr, false);
    }
    int SavedCount(const char* name, const char* list, const char* key, int id) const {
        int n = 0;
        const nlohmann::json doc = SavedFile(name);
        if (doc.is_object() && doc.contains(list))
            for (const auto& row : doc[list])
                n += row.value(key, 0) == id;
        return n;
    }
    // The merge events sent after the first `from` events.
    std::vector<engine::AppEvent> Merged(size_t from) const {
        // The sink keeps every event since SetUp, so callers note the count beforehand and pass it
        // as `from`.
        std::vector<engine::AppEvent> found;
        const auto& events = social->Events();
        for (size_t i = from; i < events.size(); ++i)
            if (events[i].name == "BEHAVIOR_DRAGON_MERGED_O") found.push_back(events[i]);
        return found;
    }

    engine::MemorySocialSdk* social = nullptr;
    int nextCell = 0;
};

TEST_F(CollectionTest, ListShowsHealthyEggsThenCreaturesByLevelWithTheirOffers) {
    struct Case {
        // Slots are 300 apart and centred on 0, so six of them begin at -(6 - 1) × 150 = -750. The
        // resting places follow 112.5 × slots - 340: 110 for four, 222.5 for five, 335 for six. Up
        // to three slots stay at 0.
        const char* name;
        int eggs;
        std::map<int, int> creaturesByLevel;
        std::vector<float> xs;
        std::vector<std::string> offers;
        float slide;  // where the list comes to rest: its first slot whole at the strip's left edge
    };
    const std::string m3 = "Merge 3!", m5 = "Merge 5!";
    // Three or four alike offer "Merge 3!", five "Merge 5!", and fewer show their power, which is
    // 0 for an egg and 10 × level for a creature. Level 4 shows its power even with five of a
    // kind.
    const Case cases[] = {
        // clang-format off
        {"four eggs and two creatures", 4, {{1, 2}}, {-750, -450, -150, 150, 450, 750},
         {m3, m3, m3, m3, "power 10", "power 10"}, 335},
        {"five eggs", 5, {}, {-600, -300, 0, 300, 600}, {m5, m5, m5, m5, m5}, 222.5f},
        {"levels listed in order", 0, {{3, 3}, {1, 1}}, {-450, -150, 150, 450}, {"power 10", m3, m3, m3}, 110},
        {"level four never merges", 0, {{4, 5}}, {-600, -300, 0, 300, 600},
         {"power 40", "power 40", "power 40", "power 40", "power 40"}, 222.5f},
        {"a pair is no merge", 2, {{2, 2}}, {-450, -150, 150, 450},
         {"power 0", "power 0", "power 20", "power 20"}, 110},
        {"three fit the strip", 3, {}, {-300, 0, 300}, {m3, m3, m3}, 0},
        {"a list narrower than the screen", 1, {{1, 1}}, {-150, 150}, {"power 0", "power 10"}, 0},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Eggs(kMossChain, c.eggs);
        for (const auto& [level, count] : c.creaturesByLevel)
            Creatures(kMossChain, level, count);
        PopupMyDragons* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->_listMyDragonSlots.empty());  // opens on the first chain, which holds nothing
        popup->OnTypeTabButtonClicked(kMossChain);
        EXPECT_EQ(SlotXs(*popup), c.xs);
        EXPECT_EQ(Offers(*popup), c.offers);
        EXPECT_EQ(popup->mydragonScrollItemContainer->GetComponent<engine::RectTransform>()->sizeDelta().x,
                  300.0f * static_cast<float>(c.xs.size()));
        // The slots have their places at once, but the list slides to its own, so it is given time
        // to come to rest.
        StepSeconds(0.6f);
        EXPECT_FLOAT_EQ(
            popup->mydragonScrollItemContainer->GetComponent<engine::RectTransform>()->anchoredPosition().x,
            c.slide);
        popup->Hide();
        // The next case starts from an empty board and roster.
        for (DragonBase* creature : DragonManager::Instance().GetAllDragons())
            DragonManager::Instance().DeleteDragon(creature);
        ClearEggs();
    }
}

TEST_F(CollectionTest, EggsOnLandNeedingHealOrInABubbleAreNeitherListedNorCounted) {
    Eggs(kMossChain, 3);
    CampObjectBase* onDeadLand = MakeAt(kMossChain, 1, 8, 8);
    ASSERT_NE(onDeadLand, nullptr);
    // Set after the egg is down: the cell's state when the list is built is what counts.
    camp->GetCell(8, 8)->isRequiredHeal = true;
    // Made without a cell, as it goes straight into a bubble.
    CampObjectBase* wrapped = Make(kMossChain, 1);
    ASSERT_NE(BubbleManager::Instance()->WrapAndSpawn(wrapped, camp->GetCell(4, 4)->displayPos, 0.5f),
              nullptr);
    PopupMyDragons* popup = Open();
    popup->OnTypeTabButtonClicked(kMossChain);
    // Five eggs exist in all. Were the one on dead land and the one in the bubble counted, the
    // label would read "Merge 5!".
    EXPECT_EQ(Offers(*popup), (std::vector<std::string>{"Merge 3!", "Merge 3!", "Merge 3!"}));
    popup->_listMyDragonScripts.front()->OnMergeButton();
    // 5 - 3 = 2, and the next two checks show that it is the two unlisted eggs that are left.
    EXPECT_EQ(Live(Egg(kMossChain)), 2);  // the three healthy ones are used
    EXPECT_EQ(onDeadLand->GetAnchorCell(), camp->GetCell(8, 8));
    EXPECT_FALSE(wrapped->IsTerminated());
}

TEST_F(CollectionTest, TabsCentredForTheChainsHeld) {
    struct Case {
        int chains;
        float first;
    };
    // Tabs are 245 apart and centred on 0, so the first is at -(n - 1) × 122.5: for seven -735,
    // for six -612.5.
    for (const Case& c : {Case{7, -735}, Case{6, -612.5f}, Case{1, 0}, Case{2, -122.5f}}) {
        SCOPED_TRACE(c.chains);
        for (DragonBase* creature : DragonManager::Instance().GetAllDragons())
            DragonManager::Instance().DeleteDragon(creature);
        // Half the chains by a creature, the others by an egg on the board.
        for (int i = 0; i < c.chains; ++i) {
            // For two chains this makes a creature of 5001 and an egg of 5002 at (1, 8). A tab
            // must appear for either kind of holding.
            if (i % 2 == 0)
                Creatures(5001 + i, 1, 1);
            else if (!camp->GetCell(i, 8)->campobject)
                MakeAt(5001 + i, 1, i, 8);
        }
        PopupMyDragons* popup = Open();
        std::vector<float> expected;
        for (int i = 0; i < c.chains; ++i)
            expected.push_back(c.first + 245.0f * static_cast<float>(i));
        EXPECT_EQ(TabXs(*popup), expected);
        EXPECT_EQ(popup->typeScrollItemContainer->GetComponent<engine::RectTransform>()->sizeDelta().x,
                  245.0f * static_cast<float>(c.chains));
        // A tab opens its chain's list.
        DragonTypeSlot* last = popup->_listTypeSlotScripts.back().Get();
        // The last chain holds exactly one egg or creature, so its list must have one slot.
        last->btnSelect->onClick()();
        EXPECT_EQ(popup->_listMyDragonSlots.size(), 1u);
        popup->Hide();
        // These eggs were placed by hand on row 8, outside the cells ClearEggs goes over.
        for (int i = 0; i < c.chains; ++i)
            if (auto* object = dynamic_cast<CampObjectBase*>(camp->GetCell(i, 8)->campobject)) {
                object->DetachFromCampCells();
                object->Terminate();
            }
    }
}

TEST_F(CollectionTest, MergeUsesThreeOrFiveAndMakesTheResultAtTheQuietestHouse) {
    using Q = QuestType;
    struct Case {
        const char* name;
        int chain;
        int eggs;
        int level;  // of the creatures listed; 0 for an egg merge
        int creatures;
        int resultID;
        int made;
        int left;  // eggs or creatures of that level still there
        std::vector<Q> quests;
        // One event for each creature made by a creature merge; egg merges send none.
        int mergedEvents;
    };
    // Three are used for one result and five for two; four use three and leave one, six use five
    // and leave one. Nothing is cleared between cases, which is why the last one uses the other
    // chain: by then the level 2 merges have left 1 + 2 = 3 ember creatures of level 3, which
    // would add to its six.
    const Case cases[] = {
        {"three eggs", kMossChain, 3, 0, 0, Creature(kMossChain, 1), 1, 0, {Q::MERGE_EGG, Q::MERGE}, 0},
        {"five eggs",
         kMossChain,
         5,
         0,
         0,
         Creature(kMossChain, 1),
         2,
         0,
         {Q::MERGE_EGG, Q::MERGE, Q::MERGE_5},
         0},
        {"four eggs", kEmberChain, 4, 0, 0, Creature(kEmberChain, 1), 1, 1, {Q::MERGE_EGG, Q::MERGE}, 0},
        {"three level 2",
         kEmberChain,
         0,
         2,
         3,
         Creature(kEmberChain, 3),
         1,
         0,
         {Q::MERGE_CREATURE, Q::MERGE},
         1},
        {"five level 2",
         kEmberChain,
         0,
         2,
         5,
         Creature(kEmberChain, 3),
         2,
         0,
         {Q::MERGE_CREATURE, Q::MERGE, Q::MERGE_5},
         2},
        {"six level 3",
         kMossChain,
         0,
         3,
         6,
         Creature(kMossChain, 4),
         2,
         1,
         {Q::MERGE_CREATURE, Q::MERGE, Q::MERGE_5},
         2},
    };
    auto* first = dynamic_cast<CreatureHouse*>(MakeAt(kHouseChain, 1, 0, 8));
    auto* second = dynamic_cast<CreatureHouse*>(MakeAt(kHouseChain, 1, 8, 0));
    ASSERT_TRUE(first && second);
    // One sleeper in a house sends the new creatures to the other.
    DragonBase* sleeper = IdleDragon(1, 8, 0);
    // Gives the creature up to 1200 frames to reach a house and fall asleep; the assertion below
    // catches the case where it did not.
    for (int i = 0; i < 1200 && sleeper->CurrentStateID() != STATE::SLEEP_ING; ++i)
        Step(1);
    ASSERT_EQ(first->InSleepingCount() + second->InSleepingCount(), 1);
    // With one sleeper in all, the house that counts none is the one where the results must
    // appear.
    CampObjectBase* quiet = first->InSleepingCount() == 0 ? first : second;
    // Starts the eggs on the second row, because a house stands on the first one at (8, 0).
    nextCell = 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raised.clear();
        // Noted before anything is made: both the events and the creatures of earlier cases are
        // still there, so only the growth is compared.
        const size_t eventsBefore = social->Events().size();
        const int resultsBefore = CountCreatures(c.resultID);
        Creatures(c.chain, c.level, c.creatures);
        Eggs(c.chain, c.eggs);
        PopupMyDragons* popup = Open();
        popup->OnTypeTabButtonClicked(c.chain);
        MyDragonSlot* slot = nullptr;
        // Picks the slot by kind and level, not by position. The egg left over from the four-egg
        // case is still listed ahead of the creatures in the later ember cases.
        for (const auto& ref : popup->_listMyDragonScripts)
            if (!slot && ref->_bEgg == (c.eggs > 0) && (ref->_bEgg || ref->_creatureSpec.level == c.level))
                slot = ref.Get();
        ASSERT_NE(slot, nullptr);
        ASSERT_TRUE(slot->btnContainer->activeSelf());
        slot->btnMerge->onClick()();

        // A successful merge closes the popup within the click.
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        EXPECT_EQ(CountCreatures(c.resultID) - resultsBefore, c.made);
        if (c.eggs > 0) {
            EXPECT_EQ(Live(Egg(c.chain)), c.left);
            // No frame is stepped after the click, so the merge itself has to write the save
            // files.
            EXPECT_EQ(SavedCount("campobj", "listObjects", "objectID", Egg(c.chain)), c.left);
        } else {
            EXPECT_EQ(CountCreatures(Creature(c.chain, c.level)), c.left);
        }
        EXPECT_EQ(SavedCount("campcreature", "listCreatures", "creatureID", c.resultID),
                  CountCreatures(c.resultID));
        // The order counts as well as the content: the kind of merge, then the general one, then
        // the merge of five, each with the chain merged.
        std::vector<Raised> expected;
        for (Q q : c.quests)
            expected.push_back({q, c.chain});
        EXPECT_EQ(raised, expected);
        const std::vector<engine::AppEvent> merged = Merged(eventsBefore);
        ASSERT_EQ(static_cast<int>(merged.size()), c.mergedEvents);
        int chainOut = 0, levelOut = 0;
        // Takes the expected chain and level from the result's ID, since the event must describe
        // the creature made and not those used up.
        Utils::ParseCreatureID(c.resultID, chainOut, levelOut);
        for (const engine::AppEvent& e : merged) {
            engine::AppEventValue v;
            ASSERT_TRUE(e.params.TryGet("CREATURE_CHAIN_ID", v));
            EXPECT_EQ(std::get<int32_t>(v), chainOut);
            ASSERT_TRUE(e.params.TryGet("CREATURE_LEVEL", v));
            EXPECT_EQ(std::get<int32_t>(v), levelOut);
            ASSERT_TRUE(e.params.TryGet("CREATURE_CHAIN_NAME", v));
            EXPECT_EQ(std::get<std::string>(v), chainOut == kEmberChain ? "CREATURE_1" : "CREATURE_2");
        }
        // Looks at results still in their hatching state, which must stand at the quiet house's
        // anchor cell. For five of a kind this covers both twins.
        for (DragonBase* creature : DragonManager::Instance().GetAllDragons())
            if (creature->Spec().creatureID == c.resultID &&
                creature->CurrentStateID() == STATE::INIT_HATCH) {
                EXPECT_EQ(creature->Position().x, quiet->GetAnchorCell()->displayPos.x);
                EXPECT_EQ(creature->Position().y, quiet->GetAnchorCell()->displayPos.y);
            }
    }
}

TEST_F(CollectionTest, EggsThatCannotHatchAreKept) {
    struct Case {
        const char* name;
        int chain;
    };
    // Two ways for an egg to give nothing: no row at all, or a row whose dice come up empty. Both
    // must fail before an egg is used or a quest raised.
    for (const Case& c : {Case{"no egg-merge row", kNoSpecChain}, Case{"dice roll nothing", kBlankChain}}) {
        SCOPED_TRACE(c.name);
        Eggs(c.chain, 3);
        const int before = DragonManager::Instance().CountDragon();
        raised.clear();
        PopupMyDragons* popup = Open();
        popup->OnTypeTabButtonClicked(c.chain);
        // Opened just before the merge, so that the message can only come from it.
        engine::LogCapture logs;
        popup->_listMyDragonScripts.front()->OnMergeButton();
        EXPECT_EQ(Live(Egg(c.chain)), 3);
        EXPECT_EQ(DragonManager::Instance().CountDragon(), before);
        EXPECT_TRUE(raised.empty());
        // Stays open, unlike after a merge that worked.
        EXPECT_TRUE(popup->gameObject()->activeSelf());
        if (c.chain == kNoSpecChain) {
            EXPECT_TRUE(logs.Contains("머지스펙 없음"));
        }
        popup->Hide();
    }
}

}  // namespace

namespace {

TEST_F(CollectionTest, BoardHoldsStillWhileOpenAndEveryWayOfClosingGivesItBack) {
    engine::GameObject* host = engine::GameObject::Create("CampEngine");
    auto* board = host->AddComponent<CampEngine>();
    // The board engine has no board of its own: the test's camp stays the active one.
    using State = CampEngine::E_EngineState;
    struct Case {
        const char* name;
        void (*close)(PopupMyDragons&);
    };
    // Each way of closing is a lambda without captures, which converts to the plain function
    // pointer in Case.
    const Case cases[] = {
        {"close button", [](PopupMyDragons& p) { p.btnClose->onClick()(); }},
        {"back key", [](PopupMyDragons& p) { p.AndroidBackButton(); }},
        {"merge", [](PopupMyDragons& p) { p._listMyDragonScripts.front()->OnMergeButton(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Eggs(kEmberChain, 3);
        PopupMyDragons* popup = Open();
        popup->campEngine = board;
        EXPECT_EQ(board->CurrentState(), State::SUSPEND);
        // Needs no tab click: the popup opens on the first chain, and that is the ember one.
        ASSERT_EQ(popup->_listMyDragonScripts.size(), 3u);
        c.close(*popup);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        EXPECT_EQ(board->CurrentState(), State::IDLE);
        // Another modal's hold outlasts the popup's.
        board->SetStateSuspend();
        Open()->Hide();
        EXPECT_EQ(board->CurrentState(), State::SUSPEND);
        board->SetStateIdle();
        ClearEggs();
    }
    engine::Object::DestroyImmediate(host);
}

TEST_F(CollectionTest, FiveEggsHatchTwinsOfOneRoll) {
    std::set<int> seen;
    // Each round rolls anew, and eight of them give both creatures a chance to come up.
    for (int round = 0; round < 8; ++round) {
        Eggs(kTwoFacedChain, 5);
        PopupMyDragons* popup = Open();
        popup->OnTypeTabButtonClicked(kTwoFacedChain);
        popup->_listMyDragonScripts.front()->OnMergeButton();
        const std::vector<DragonBase*> made =
            DragonManager::Instance().GetDragons(static_cast<CreatureChainType>(kTwoFacedChain));
        ASSERT_EQ(made.size(), 2u);
        // Two separate rolls could differ here in some round.
        EXPECT_EQ(made[0]->Spec().creatureID, made[1]->Spec().creatureID);
        seen.insert(made[0]->Spec().creatureID);
        // Cleared so that the next round finds exactly its own two.
        for (DragonBase* creature : made)
            DragonManager::Instance().DeleteDragon(creature);
        ClearEggs();
    }
    // Both faces came up: the twins share the roll, not a fixed result.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(CollectionTest, CreaturesAboveLevelEightGiveATabAndASizedButEmptyList) {
    Creatures(kTallChain, 9, 2);
    PopupMyDragons* popup = Open();
    ASSERT_EQ(popup->_listTypeSlotScripts.size(), 1u);
    EXPECT_EQ(popup->_listTypeSlotScripts.front()->_intChainID, kTallChain);
    popup->OnTypeTabButtonClicked(kTallChain);
    // The tab appears for any creature of the chain, but no slot is made above level eight. The
    // width still counts both creatures: 2 × 300 = 600.
    EXPECT_TRUE(popup->_listMyDragonSlots.empty());
    EXPECT_EQ(popup->mydragonScrollItemContainer->GetComponent<engine::RectTransform>()->sizeDelta().x,
              600.0f);
}

}  // namespace
