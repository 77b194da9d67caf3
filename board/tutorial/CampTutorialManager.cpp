/*
 * Shows one-time tutorial popups on the board, one sequence at a time. StartSequence marks the
 * flag done, suspends the board, and then shows the first page or queues the flag. Closing a page
 * leads through OnPageHidden to the next page or to FinishSequence, which resumes the board and
 * takes the next flag from the queue. Showing waits while the board is celebrating. A generation
 * number ties pages and delayed calls to the board they began on, so those left from an earlier
 * board do nothing.
 */
#include "board/tutorial/CampTutorialManager.h"

#include <array>
#include <vector>

#include "analytics/AppEventManager.h"
#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/engine/CampEngine.h"
#include "board/missions/CampMissionManager.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampObjectManager.h"
#include "board/skills/CampSkillManager.h"
#include "data/DataEnums.h"
#include "data/saves/DataManager.h"
#include "data/saves/KeyValuePairDataContainer.h"
#include "engine/tween/DOVirtual.h"

namespace {

using T = CAMP_TUTORIAL_TYPE;

// TypeName indexes this by the enum's numeric value, so the order must match the enum. The strings
// are also the save keys of the done flags: changing one makes a finished tutorial count as not
// done.
constexpr std::array<std::string_view, 18> kTypeNames{
    "UNKNOWN",
    "RAINYDONE",
    "TUTORIALMISSION1",
    "TUTORIALMISSION4_0",
    "TUTORIALMISSION4_1",
    "TUTORIALMISSION6",
    "TUTORIALMISSION8",
    "TUTORIALMANASTONECONSUME",
    "TUTORIALCOINAPPEAR",
    "TUTORIAL_PERAL_CONSUME",
    "TUTORIAL_FIRST_ANCIENT_STATUE",
    "TUTORIAL_FIRST_ORBFLOWER_LEVEL2",
    "TUTORIAL_FIRST_ORB_HARVESTED",
    "TUTORIALMISSION5_0",
    "TUTORIALMISSION5_1",
    "TUTORIALAREA01_0",
    "TUTORIALRAINYSTARTED",
    "TUTORIALDRAGONALLSLEEP",
};

// IsTutorialDone asks only whether the key exists, so this value is not compared there.
constexpr const char* DONE_VALUE = "99";
constexpr float PAGE_GAP_SECONDS = 0.2f;
constexpr float CALM_POLL_SECONDS = 0.25f;
constexpr int AREA_OF_MISSION6_TREES = 6;
constexpr int MISSION6_DOUBLE_TAP_COUNT = 3;

// A page; a page with its own flag is skipped, ending the sequence, when that flag is already done.
struct Page {
    const char* picture;
    T ownFlag = T::UNKNOWN;
};
// The flag both finds the sequence and records it as done. A null funnel step sends no event.
struct Sequence {
    T flag;
    std::vector<Page> pages;
    const char* funnelOpened = nullptr;
    const char* funnelClosed = nullptr;
};

// The table is built once and never changed, so the pointers SequenceOf returns stay valid.
const std::vector<Sequence>& Sequences() {
    static const std::vector<Sequence> table{
        {T::TUTORIALMISSION1,
         {{"img_tutorial_001"}},
         "04. Tutorial 01 Popup Appeared",
         "05. Tutorial 01 Popup Closed"},
        {T::TUTORIALMISSION4_0, {{"img_tutorial_002"}, {"img_tutorial_003", T::TUTORIALMISSION4_1}}},
        {T::TUTORIALMISSION6, {{"img_tutorial_007"}}},
        {T::TUTORIALMISSION8, {{"img_tutorial_017"}}},
        {T::TUTORIALAREA01_0, {{"img_tutorial_014"}}},
        {T::TUTORIALMANASTONECONSUME,
         {{"img_tutorial_018"}, {"img_tutorial_019"}, {"img_tutorial_020"}, {"img_tutorial_021"}}},
        {T::TUTORIALCOINAPPEAR, {{"img_tutorial_011"}, {"img_tutorial_013"}}},
        {T::TUTORIAL_PEARL_CONSUME, {{"img_tutorial_012"}}},
        {T::TUTORIAL_FIRST_ANCIENT_STATUE,
         {{"img_tutorial_015"}, {"img_tutorial_015_1"}, {"img_tutorial_016"}}},
        {T::TUTORIAL_FIRST_ORBFLOWER_LEVEL2, {{"img_tutorial_004"}}},
        {T::TUTORIAL_FIRST_ORB_HARVESTED, {{"img_tutorial_005"}}},
    };
    return table;
}

const Sequence* SequenceOf(T flag) {
    for (const Sequence& s : Sequences())
        if (s.flag == flag) return &s;
    return nullptr;
}

void Funnel(const char* step) {
    if (step != nullptr && AppEventManager::HasInstance()) AppEventManager::Instance()->FtueFunnel(step);
}

// Walks a copy of the list, so fn may cause objects to be added or removed without breaking the
// loop. Each reference is checked when its turn comes.
template <class Fn>
void ForEachLiveObject(Fn fn) {
    for (const auto& ref : std::vector(CampObjectManager::Instance()->_listCampObject))
        if (CampObjectBase* obj = ref.Get(); obj != nullptr && !obj->IsTerminated()) fn(*obj);
}

}  // namespace

std::string_view CampTutorialManager::TypeName(CAMP_TUTORIAL_TYPE type) {
    const auto i = static_cast<size_t>(type);
    return i < kTypeNames.size() ? kTypeNames[i] : kTypeNames[0];
}

void CampTutorialManager::StartOnBoard(CampEngine& board) {
    Init();
    // Must come before the restart, which suspends the new board through this reference.
    engine = &board;
    RestartOnNewBoard();
}

void CampTutorialManager::Init() {
    if (!_bInited) _bInited = true;
}

// Without a save store this is false, so tutorials count as not done.
bool CampTutorialManager::IsTutorialDone(CAMP_TUTORIAL_TYPE type) const {
    KeyValuePairDataContainer* store = DataManager::KeyValuePairData();
    std::string value;
    return store != nullptr && store->TryGetValue(std::string(TypeName(type)), value);
}

void CampTutorialManager::SetTutorialDone(CAMP_TUTORIAL_TYPE type) {
    if (KeyValuePairDataContainer* store = DataManager::KeyValuePairData())
        store->SetValue(std::string(TypeName(type)), DONE_VALUE);
    NotifyTutorialFinished(type);
}

// The listener carries the page and the current generation, so that a close arriving after a
// change of board can be told apart and ignored.
void CampTutorialManager::OpenPage(const std::string& picture, CAMP_TUTORIAL_TYPE flag, size_t page) {
    auto shown = std::make_shared<PageOnShow>(*this, flag, page, generation_);
    pageOnShow_ = shown;
    // A page that cannot show counts as closed, so the board never stays suspended.
    if (!BoardServices::Current().Hud().ShowTutorialPage(picture, shown)) shown->OnTutorialPageClosed();
}

void CampTutorialManager::PageOnShow::OnTutorialPageClosed() {
    if (generation_ == owner_.generation_) owner_.OnPageHidden(flag_, page_);
}

void CampTutorialManager::Suspend() {
    if (CampEngine* board = engine.Get()) board->SetStateSuspend();
}

void CampTutorialManager::Resume() {
    if (CampEngine* board = engine.Get()) board->SetStateIdle();
}

// Returns true when the flag was not done before, even if the sequence only joins the queue. The
// flag is set before anything shows, so a repeated call returns false. Each accepted sequence
// suspends the board once here, whether shown or queued, and FinishSequence pairs that with one
// resume.
bool CampTutorialManager::StartSequence(CAMP_TUTORIAL_TYPE flag) {
    if (IsTutorialDone(flag)) return false;
    SetTutorialDone(flag);
    Suspend();
    // One popup serves every sequence: a sequence started while another shows waits its turn.
    if (showing_ != T::UNKNOWN) {
        waiting_.push_back(flag);
        return true;
    }
    // Here showing_ stays UNKNOWN, which lets the calm poll know it may open the queue.
    if (BoardCelebrating()) {
        waiting_.push_back(flag);
        ShowWhenCalm();
        return true;
    }
    showing_ = flag;
    ShowPage(flag, 0);
    return true;
}

bool CampTutorialManager::BoardCelebrating() const {
    const CampEngine* board = engine.Get();
    if (board != nullptr && board->RunningMergeCount() > 0) return true;
    return CampSkillManager::Instance().HasMissionReward() || CampMissionManager::Instance().IsRisingSoon();
}

// Polls every 0.25 s until the board is calm. calmWait_ keeps a single poll pending, however many
// sequences are queued.
void CampTutorialManager::ShowWhenCalm() {
    if (calmWait_) return;
    calmWait_ = true;
    const int generation = generation_;
    engine::DOVirtual::DelayedCall(CALM_POLL_SECONDS, [this, generation] {
        // Cleared first, or the call to ShowWhenCalm below would return without polling again.
        calmWait_ = false;
        // If another sequence is already showing, the poll can stop, since FinishSequence will
        // take up the queue.
        if (generation != generation_ || showing_ != T::UNKNOWN || waiting_.empty()) return;
        if (BoardCelebrating()) {
            ShowWhenCalm();
            return;
        }
        showing_ = waiting_.front();
        waiting_.pop_front();
        ShowPage(showing_, 0);
    });
}

void CampTutorialManager::FinishSequence() {
    // Gives back the finished sequence's suspend only; each queued one made its own in
    // StartSequence.
    Resume();
    showing_ = T::UNKNOWN;
    if (waiting_.empty()) return;
    if (BoardCelebrating()) {
        ShowWhenCalm();
        return;
    }
    const T next = waiting_.front();
    waiting_.pop_front();
    // Set before the 0.2 s gap, so a sequence started during the gap is queued and does not open a
    // second popup.
    showing_ = next;
    const int generation = generation_;
    engine::DOVirtual::DelayedCall(PAGE_GAP_SECONDS, [this, next, generation] {
        if (generation == generation_) ShowPage(next, 0);
    });
}

void CampTutorialManager::RestartOnNewBoard() {
    if (showing_ == T::UNKNOWN) return;
    // The page on show went with the old board; those waiting show on the new one, which they hold.
    ++generation_;
    showing_ = T::UNKNOWN;
    std::deque<T> waiting;
    // The queue is emptied into a local list because the loop refills waiting_. Each flag suspends
    // the new board again; the first one shows and the others queue behind it in their old order.
    waiting.swap(waiting_);
    for (const T flag : waiting) {
        Suspend();
        if (showing_ == T::UNKNOWN) {
            showing_ = flag;
            ShowPage(flag, 0);
        } else {
            waiting_.push_back(flag);
        }
    }
}

void CampTutorialManager::ShowPage(CAMP_TUTORIAL_TYPE flag, size_t page) {
    const Sequence* sequence = SequenceOf(flag);
    if (sequence == nullptr || page >= sequence->pages.size()) {
        FinishSequence();
        return;
    }
    OpenPage(sequence->pages[page].picture, flag, page);
    if (page == 0) Funnel(sequence->funnelOpened);
}

// For mission 4, closing page 0 gives next = 1, whose own flag is TUTORIALMISSION4_1. If that is
// done, the sequence ends; if not, it is marked done and page 1 opens after 0.2 s. Closing page 1
// gives next = 2, past the two pages, and finishes.
void CampTutorialManager::OnPageHidden(CAMP_TUTORIAL_TYPE flag, size_t page) {
    const Sequence* sequence = SequenceOf(flag);
    if (sequence == nullptr) {
        FinishSequence();
        return;
    }
    if (page == 0) Funnel(sequence->funnelClosed);
    const size_t next = page + 1;
    if (next >= sequence->pages.size()) {
        FinishSequence();
        return;
    }
    const T ownFlag = sequence->pages[next].ownFlag;
    if (ownFlag != T::UNKNOWN) {
        if (IsTutorialDone(ownFlag)) {
            FinishSequence();
            return;
        }
        // The board stays held by this sequence's one hold.
        SetTutorialDone(ownFlag);
    }
    const int generation = generation_;
    engine::DOVirtual::DelayedCall(PAGE_GAP_SECONDS, [this, flag, next, generation] {
        if (generation == generation_) ShowPage(flag, next);
    });
}

void CampTutorialManager::StartMissionTutorial(Camp& camp, int missionLevel) {
    switch (missionLevel) {
        case 1:
            StartMission1Tutorial(camp);
            break;
        case 4:
            StartMission4Tutorial(camp);
            break;
        case 6:
            StartMission6Tutorial(camp);
            break;
        case 8:
            StartMission8Tutorial(camp);
            break;
        default:
            break;
    }
}

void CampTutorialManager::StartMission1Tutorial(Camp&) {
    StartSequence(T::TUTORIALMISSION1);
}
void CampTutorialManager::StartMission4Tutorial(Camp&) {
    StartSequence(T::TUTORIALMISSION4_0);
}
void CampTutorialManager::StartMission8Tutorial(Camp&) {
    StartSequence(T::TUTORIALMISSION8);
}

void CampTutorialManager::StartMission6Tutorial(Camp&) {
    StartSequence(T::TUTORIALMISSION6);
    // Runs whether or not the popup was new, so the guide can appear again after the tutorial is
    // done. It picks level 2 trees standing in area 6 on cells that need no healing.
    ForEachLiveObject([](CampObjectBase& obj) {
        const CampCell* cell = obj.campcell();
        if (obj.Spec().chainID == static_cast<int>(ObjectChainType::TreeOfLife) && obj.Level() == 2 &&
            cell != nullptr && cell->areaid == AREA_OF_MISSION6_TREES && !cell->isRequiredHeal)
            obj.ShowDoubleTapGuideGuid(MISSION6_DOUBLE_TAP_COUNT);
    });
}

// Called by CampSkillUnlockArea once area 1 has no cells left to open, so the statues placed with
// those cells can be found. The arrows do not depend on the popup being new.
void CampTutorialManager::StartArea1RevealCompleteTutorial(Camp&) {
    StartSequence(T::TUTORIALAREA01_0);
    ForEachLiveObject([](CampObjectBase& obj) {
        if (obj.Spec().chainID == static_cast<int>(ObjectChainType::ForgottenStatue)) obj.ShowArrowGuid();
    });
}

void CampTutorialManager::StartFirstManaStoneConsume() {
    StartSequence(T::TUTORIALMANASTONECONSUME);
}
void CampTutorialManager::ShowCoinConsumePopup1() {
    StartSequence(T::TUTORIALCOINAPPEAR);
}
void CampTutorialManager::StartPearlConsumeTutorial() {
    StartSequence(T::TUTORIAL_PEARL_CONSUME);
}
void CampTutorialManager::ShowFirstAncientStatuePopup1() {
    StartSequence(T::TUTORIAL_FIRST_ANCIENT_STATUE);
}
void CampTutorialManager::StartFirstOrbFlowerLevel2() {
    StartSequence(T::TUTORIAL_FIRST_ORBFLOWER_LEVEL2);
}

void CampTutorialManager::StartFirstOrbHarvested(Camp&, CampObjectBase& orb) {
    // The arrow follows the first harvest only, and may appear while the popup is still queued.
    if (StartSequence(T::TUTORIAL_FIRST_ORB_HARVESTED)) orb.ShowArrowGuid();
}
