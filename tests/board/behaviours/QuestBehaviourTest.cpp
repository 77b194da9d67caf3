/*
 * Covers quest statues from choosing a quest to replacing the finished statue. Quests are drawn
 * through a saved index into the group cycle, events raised on the bus reach the subscribed
 * statues and move their counts, and a reached goal swaps the statue for its successor and raises
 * the saved level. Tests fill the raw tables with Quest and Cycle first, then call Build, and make
 * statues only after that. The cycle index, progress levels and discoveries live in the shared
 * user data, so a test sets the index by hand where the starting row matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/BehaviourTestSupport.h"
#include "board/BoardLandService.h"
#include "board/objects/BoardObjectService.h"
#include "board/quests/QuestBehaviour.h"
#include "data/saves/DiscoverHistoryDataContainer.h"
#include "data/specs/QuestSpec.h"

using Slot = CampObjectBase::BehaviourSlot;

namespace {

constexpr int kStatue = static_cast<int>(ObjectChainType::ForgottenStatue);
constexpr int kAncient = static_cast<int>(ObjectChainType::AncientStatue);
constexpr int kTree = 1001;
const int kAncientID = Utils::MakeObjectID(kAncient, 1);

class QuestTest : public behaviourtest::BehaviourFixture {
  protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        Object(kStatue, 3);
        Object(kAncient, 1);
        Object(kTree, 1);
    }
    // Fills a quest row. The group is written as text because the row stores it that way, and a
    // reqUnlock of 0 means that no discovery is needed.
    void Quest(int qid, QuestType type, int target, int level, int goal, int group, int reqUnlock = 0,
               bool activated = true) {
        raw.listQuest.push_back({qid, activated, static_cast<int>(type), target, 0, level, goal, 0, 0, 10,
                                 std::to_string(group), 0, 0, reqUnlock});
    }
    void Cycle(int id, int group) { raw.listQuestGroupCycle.push_back({id, group}); }
    static UserBehaviourDataContainer& Behaviour() { return *DataManager::UserBehaviourData(); }
    static QuestBehaviour* QuestOf(CampObjectBase* statue) {
        return static_cast<QuestBehaviour*>(statue->Behaviour(Slot::Quest));
    }
    // Makes a statue and puts it on the cell. A fixedQuest of 0 lets the factory draw from the
    // cycle; other values name the quest row. The result can be null or terminated when no quest
    // is found, and then nothing is attached.
    CampObjectBase* Statue(int x, int y, int fixedQuest = 0) {
        CampObjectBase* statue = factory->Make(Utils::MakeObjectID(kStatue, 3), 0, fixedQuest);
        if (statue && !statue->IsTerminated()) {
            EXPECT_TRUE(statue->AttachToCampCell(camp->GetCell(x, y), true));
        }
        return statue;
    }
    // Draws a quest and returns its id, or 0 for none, so test quests need ids other than 0. A
    // successful draw also moves the saved cycle index, so calling this twice can give two
    // different answers.
    static int Chosen() {
        const QuestSpec* spec = nullptr;
        return QuestManager::Instance()->TryGetNewQuest(spec) ? spec->qid : 0;
    }
};

TEST_F(QuestTest, QuestsAreChosenByTheGroupCycle) {
    Cycle(1, 10);
    Cycle(2, 20);
    Cycle(3, 30);
    // Of the two quests in group 10 only 101 is eligible at first: without saved progress the
    // levels 0 and 1 qualify, and 102 has level 2. With a single candidate per group the draw has
    // one possible result.
    Quest(101, QuestType::MERGE, 0, 0, 3, 10);
    Quest(102, QuestType::MERGE, 0, 2, 3, 10);
    // Group 20 holds nothing that can be chosen: locked behind a discovery, switched off, too high.
    Quest(201, QuestType::HARVEST, 0, 0, 3, 20, Utils::MakeObjectID(kTree, 1));
    Quest(202, QuestType::HARVEST, 0, 0, 3, 20, 0, false);
    Quest(203, QuestType::HARVEST, 0, 4, 3, 20);
    Quest(301, QuestType::CONSUME, 0, 1, 3, 30);
    Build();
    struct Case {
        int index;
        int qid;
        // The saved index after the draw is the row behind the one that was used, wrapped at the
        // end. From index 1, group 20 is passed over, row 2 gives 301, and 3 wraps to 0. Index 7
        // restarts at row 0; taken modulo 3 it would be 1 and give 301 instead.
        int indexAfter;
    } cases[] = {
        {0, 101, 1},  {1, 301, 0},  // cycle 2 has no candidate: on to cycle 3, then wrapped
        {2, 301, 0},  {7, 101, 1},  // a saved index past the rows still ends
        {-3, 101, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Behaviour().questCycleIndex = c.index;
        EXPECT_EQ(Chosen(), c.qid);
        EXPECT_EQ(Behaviour().questCycleIndex, c.indexAfter);
    }
    // Levels L and L + 1 of a type and target are eligible.
    Behaviour().UpdateQuestProgressLevel(QuestType::MERGE, 0, 1);
    Behaviour().questCycleIndex = 0;
    EXPECT_EQ(Chosen(), 102);
    // Discovering the unlock object opens its quest.
    DataManager::DiscoverData()->AddNewDiscovered(Utils::MakeObjectID(kTree, 1));
    Behaviour().questCycleIndex = 1;
    EXPECT_EQ(Chosen(), 201);
}

// The one quest has level 5, out of reach without progress, and group 20 is empty. A full pass
// over the cycle must therefore end by itself and keep the index as it was, even when that index
// lies past the last row.
TEST_F(QuestTest, APassWithoutACandidateLeavesTheIndexAndTheStatueGoes) {
    Cycle(1, 10);
    Cycle(2, 20);
    Quest(101, QuestType::MERGE, 0, 5, 3, 10);
    Build();
    for (int index : {0, 1, 9}) {
        Behaviour().questCycleIndex = index;
        EXPECT_EQ(Chosen(), 0);
        EXPECT_EQ(Behaviour().questCycleIndex, index);
    }
    world().Step(1.0 / 60);  // written at the end of the frame
    EXPECT_NE(ReadPersistent("userbehaviour").find("\"questCycleIndex\":9"), std::string::npos);
    Behaviour().questCycleIndex = 0;
    // The record count is taken before the attempt to show that a statue refused for lack of a
    // quest leaves no saved object behind, as well as no live one.
    const size_t records = SavedObjects();
    EXPECT_EQ(factory->Make(Utils::MakeObjectID(kStatue, 3)), nullptr);
    EXPECT_EQ(SavedObjects(), records);
    EXPECT_EQ(Live(Utils::MakeObjectID(kStatue, 3)), 0);
}

// Gives each quest type its own statue, then raises the events one after another and recounts the
// whole row of statues each time. The recount shows that an event moves its own type alone:
// MERGE_5, for instance, must not add to the MERGE statue.
TEST_F(QuestTest, EveryEventTypeCountsForItsQuests) {
    struct Case {
        QuestType type;
        std::function<void()> raise;
    };
    const Case cases[] = {
        {QuestType::MERGE, [] { EventManager::RaiseQuest(QuestType::MERGE, kTree); }},
        {QuestType::MERGE_5, [] { EventManager::RaiseQuest(QuestType::MERGE_5, kTree); }},
        {QuestType::MERGE_EGG, [] { EventManager::RaiseQuest(QuestType::MERGE_EGG, 5001); }},
        {QuestType::MERGE_CREATURE, [] { EventManager::RaiseQuest(QuestType::MERGE_CREATURE, 5001); }},
        {QuestType::TAP_NEST, [] { EventManager::RaiseQuest(QuestType::TAP_NEST, 6001); }},
        {QuestType::CONSUME, [] { BoardObjectService().RaiseQuest(QuestType::CONSUME, 2101); }},
        {QuestType::TAP_COLLECT, [] { BoardObjectService().RaiseQuest(QuestType::TAP_COLLECT, 1101); }},
        {QuestType::HARVEST, [] { BoardObjectService().RaiseQuest(QuestType::HARVEST, 1101); }},
        {QuestType::HEAL, [] { BoardLandService().RaiseQuest(QuestType::HEAL); }},
        {QuestType::HEAL_BY_MERGE, [] { BoardLandService().RaiseQuest(QuestType::HEAL_BY_MERGE); }},
        {QuestType::SPEND_COIN, [] { DataManager::UserData()->SpendCoin(1); }},
        {QuestType::SPEND_PEARL, [] { DataManager::UserData()->SpendPearl(1); }},
        {QuestType::TAP_BUBBLE, [] { EventManager::RaiseQuest(QuestType::TAP_BUBBLE); }},
        {QuestType::CLEAR_MISSION, [] { EventManager::RaiseQuest(QuestType::CLEAR_MISSION); }},
    };
    int qid = 1;
    // Quest ids run from 1 in the order of the cases, which lets statue i ask for quest i + 1. The
    // goal of 99 is far above the single event per type, so no statue completes and leaves.
    for (const Case& c : cases)
        Quest(qid++, c.type, 0, 0, 99, 10);
    Build(16, 1);
    // The two spend cases go through the purse instead of raising the event directly, so there
    // must be enough coins and pearls to pay with.
    DataManager::UserData()->SetCoin(100);
    DataManager::UserData()->SetPearl(100);
    std::vector<CampObjectBase*> statues;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        statues.push_back(Statue(i, 0, i + 1));
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(static_cast<int>(cases[i].type));
        cases[i].raise();
        // After raise i, statues 0 to i have counted once and the later ones not at all.
        for (int j = 0; j < static_cast<int>(statues.size()); ++j)
            EXPECT_EQ(QuestOf(statues[j])->CurrentCount(), j <= i ? 1 : 0) << j;
    }
    // A spend the player cannot cover counts nothing.
    DataManager::UserData()->SetCoin(0);
    DataManager::UserData()->SpendCoin(5);
    // Statue 10 belongs to SPEND_COIN. Its count stays at the 1 from the paid spend.
    EXPECT_EQ(QuestOf(statues[10])->CurrentCount(), 1);
}

// A quest target of 0 accepts any object chain, another value just that chain. Two MERGE events,
// one for kTree and one for 1002, therefore give 1 on the targeted statue and 2 on the open one.
TEST_F(QuestTest, OnlyTheTargetCountsAndOnlyOnLiveLand) {
    Quest(1, QuestType::MERGE, kTree, 0, 9, 10);
    Quest(2, QuestType::MERGE, 0, 0, 9, 10);
    Quest(3, QuestType::MERGE_CREATURE, 5001, 0, 9, 10);
    Build();
    CampObjectBase* target = Statue(1, 1, 1);
    CampObjectBase* any = Statue(3, 3, 2);
    CampObjectBase* creature = Statue(5, 5, 3);
    EventManager::RaiseQuest(QuestType::MERGE, kTree);
    EventManager::RaiseQuest(QuestType::MERGE, 1002);
    EventManager::RaiseQuest(QuestType::MERGE_CREATURE, 5001);
    EventManager::RaiseQuest(QuestType::MERGE_CREATURE, 5002);
    EXPECT_EQ(QuestOf(target)->CurrentCount(), 1);
    EXPECT_EQ(QuestOf(any)->CurrentCount(), 2);
    EXPECT_EQ(QuestOf(creature)->CurrentCount(), 1);
    EXPECT_TRUE(QuestOf(any)->goInProgress->activeSelf());

    // Events while the statue's cell is closed, needs heal or is dead are lost.
    struct Land {
        // A pointer to member picks which land flag the loop sets and clears again on the cell of
        // the open statue. The other statue stands on untouched land as a control and gains one
        // per round, from 1 to 4.
        bool CampCell::*flag;
    } lands[] = {{&CampCell::isclosed}, {&CampCell::isRequiredHeal}, {&CampCell::isCompleteDead}};
    for (const Land& l : lands) {
        any->campcell()->*l.flag = true;
        EventManager::RaiseQuest(QuestType::MERGE, kTree);
        any->campcell()->*l.flag = false;
    }
    EXPECT_EQ(QuestOf(any)->CurrentCount(), 2);
    EXPECT_EQ(QuestOf(target)->CurrentCount(), 4);
}

// The quest has goal 2 and level 2. The first event leaves the statue standing; the second
// terminates it, puts the ancient statue on the same cell, shows one popup and saves the quest's
// own level as the progress for its type and target.
TEST_F(QuestTest, ACompletedStatueIsReplacedAndRaisesTheLevel) {
    Quest(7, QuestType::CONSUME, 0, 2, 2, 10);
    Build();
    CampObjectBase* statue = Statue(2, 2, 7);
    EventManager::RaiseQuest(QuestType::CONSUME, 1);
    EXPECT_FALSE(statue->IsTerminated());
    EventManager::RaiseQuest(QuestType::CONSUME, 1);
    EXPECT_TRUE(statue->IsTerminated());
    ASSERT_NE(camp->GetCell(2, 2)->campobject, nullptr);
    EXPECT_EQ(camp->GetCell(2, 2)->campobject->GetObjectID(), kAncientID);
    EXPECT_EQ(objects->statuePopups, 1);
    int level = 0;
    EXPECT_TRUE(Behaviour().TryGetQuestProgressLevel(QuestType::CONSUME, 0, level));
    EXPECT_EQ(level, 2);
    world().Step(1.0 / 60);  // written at the end of the frame
    EXPECT_NE(ReadPersistent("userbehaviour").find("\"questLevel\":2"), std::string::npos);
    // The despawned statue hears nothing more.
    EventManager::RaiseQuest(QuestType::CONSUME, 1);
    // A statue that still listened could complete a second time and leave another successor, so
    // the live count has to stay at 1.
    EXPECT_EQ(Live(kAncientID), 1);
}

// Counting works without a cell, but completion needs one for the successor to stand on. The count
// also stops at the goal: a third event leaves it at 2.
TEST_F(QuestTest, AStatueOffTheBoardCountsButCompletesOnlyOnACell) {
    Quest(7, QuestType::MERGE, 0, 0, 2, 10);
    Build();
    CampObjectBase* statue = Statue(2, 2, 7);
    // Wrapped in a bubble: on no cell.
    statue->DetachFromCampCells();
    EventManager::RaiseQuest(QuestType::MERGE, 1);
    EventManager::RaiseQuest(QuestType::MERGE, 1);
    EXPECT_EQ(QuestOf(statue)->CurrentCount(), 2);
    EXPECT_FALSE(statue->IsTerminated());
    EventManager::RaiseQuest(QuestType::MERGE, 1);
    EXPECT_EQ(QuestOf(statue)->CurrentCount(), 2);
    Step(3);
    EXPECT_FALSE(statue->IsTerminated());
    // Unwrapped onto a cell: done by the next frame.
    ASSERT_TRUE(statue->AttachToCampCell(camp->GetCell(4, 4), true));
    // Attaching alone does not complete the quest; the check comes with the following frame.
    EXPECT_FALSE(statue->IsTerminated());
    Step();
    EXPECT_TRUE(statue->IsTerminated());
    EXPECT_EQ(camp->GetCell(4, 4)->campobject->GetObjectID(), kAncientID);
}

TEST_F(QuestTest, ASavedStatueKeepsItsQuestAndCount) {
    Cycle(1, 10);
    Quest(7, QuestType::MERGE, 0, 0, 5, 10);
    Quest(8, QuestType::HARVEST, 0, 0, 5, 10);
    Build();
    CampObjectData saved = Record(Utils::MakeObjectID(kStatue, 3));
    // The saved pair is the quest id and its progress: quest 8 with 3 of 5 counted. The loaded
    // statue must show that quest and not draw another one from the cycle.
    saved.questData = {8, 3};
    CampObjectBase* statue = LoadAt(saved, 1, 1);
    QuestBehaviour* quest = QuestOf(statue);
    EXPECT_EQ(quest->questSpec->qid, 8);
    EXPECT_EQ(quest->CurrentCount(), 3);
    EXPECT_EQ(quest->GoalCount(), 5);
    EXPECT_TRUE(quest->goInProgress->activeSelf());
    EXPECT_EQ(Behaviour().questCycleIndex, 0);

    // A quest id without a row, saved or fixed: no quest, nothing counted, nothing crashes.
    CampObjectData lost = Record(Utils::MakeObjectID(kStatue, 3));
    lost.questData = {99, 1};
    CampObjectBase* orphan = LoadAt(lost, 3, 3);
    EXPECT_EQ(QuestOf(orphan)->questSpec, nullptr);
    EXPECT_EQ(QuestOf(orphan)->GoalCount(), 0);
    // Without a spec there is nothing to compare an event with, so the statue stays off the event
    // bus.
    EXPECT_FALSE(QuestOf(orphan)->IsSubscribed());
    CampObjectBase* fixed = Statue(5, 5, 98);
    EXPECT_FALSE(fixed->IsTerminated());
    EXPECT_FALSE(QuestOf(fixed)->IsSubscribed());

    // A reused statue starts with a new record and a new quest.
    statue->Despawn();
    Behaviour().questCycleIndex = 0;
    CampObjectBase* again = Statue(1, 1);
    EXPECT_EQ(again->data->questData.progress, 0);
    EXPECT_NE(again->data->questData.qid, 0);
    EXPECT_FALSE(QuestOf(again)->goInProgress->activeSelf());
}

// Pins how the bus treats listeners that change the list while an event is running. The first
// listener removes the second and adds a new one, yet the running event still calls the second and
// not the new one.
TEST_F(QuestTest, TheBusCallsListenersInOrderAndTakesChangesFromTheNextEvent) {
    EventManager::Clear();
    std::vector<std::string> calls;
    // Captured by reference, because the id is known only after the first listener has been added.
    int second = 0;
    EventManager::AddEventListener(EventType::QUEST, [&](const BaseEvent&) {
        calls.push_back("first");
        EventManager::RemoveEventListener(EventType::QUEST, second);
        EventManager::AddEventListener(EventType::QUEST, [&](const BaseEvent&) { calls.push_back("late"); });
    });
    second = EventManager::AddEventListener(EventType::QUEST,
                                            [&](const BaseEvent&) { calls.push_back("second"); });
    EventManager::RaiseQuest(QuestType::MERGE);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    // An event of another type must reach none of the QUEST listeners.
    EventManager::TriggerEvent(BaseEvent(EventType::UNKNOWN));
    EXPECT_TRUE(calls.empty());
    EventManager::RaiseQuest(QuestType::MERGE);
    // The first listener runs again here and adds a further late one, which by the same rule is
    // not heard during this event, so "late" appears once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

}  // namespace
