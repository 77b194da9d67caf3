#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "board/HudService.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/VornalisSingleton.h"

class Camp;
class CampEngine;
class CampObjectBase;

// The names are the keys of the done flags in the key/value save.
enum class CAMP_TUTORIAL_TYPE : int {
    UNKNOWN = 0,
    RAINYDONE = 1,
    TUTORIALMISSION1 = 2,
    TUTORIALMISSION4_0 = 3,
    TUTORIALMISSION4_1 = 4,
    TUTORIALMISSION6 = 5,
    TUTORIALMISSION8 = 6,
    TUTORIALMANASTONECONSUME = 7,
    TUTORIALCOINAPPEAR = 8,
    TUTORIAL_PEARL_CONSUME = 9,
    TUTORIAL_FIRST_ANCIENT_STATUE = 10,
    TUTORIAL_FIRST_ORBFLOWER_LEVEL2 = 11,
    TUTORIAL_FIRST_ORB_HARVESTED = 12,
    TUTORIALMISSION5_0 = 13,
    TUTORIALMISSION5_1 = 14,
    TUTORIALAREA01_0 = 15,
    TUTORIALRAINYSTARTED = 16,
    TUTORIALDRAGONALLSLEEP = 17,
};

// One-time picture sequences of the early game. Each runs once per player: its flag is written when it
// starts, the board is suspended while it shows and idle again after its last page.
class CampTutorialManager : public Vornalis::Singleton<CampTutorialManager> {
  public:
    bool _bInited = false;
    // Weak: a board engine gone with its scene is never held or let go.
    engine::Ref<CampEngine> engine;
    engine::Event<CAMP_TUTORIAL_TYPE> NotifyTutorialFinished;

    static std::string_view TypeName(CAMP_TUTORIAL_TYPE type);

    void Init();
    // A board engine starts: the tutorial follows it and shows again what waits.
    void StartOnBoard(CampEngine& board);
    void Clear() {}
    bool IsTutorialDone(CAMP_TUTORIAL_TYPE type) const;
    void SetTutorialDone(CAMP_TUTORIAL_TYPE type);

    // The mission-island trigger: mission levels 1, 4, 6 and 8 start a sequence.
    void StartMissionTutorial(Camp& camp, int missionLevel);
    void StartMission1Tutorial(Camp& camp);
    void StartMission4Tutorial(Camp& camp);
    void StartMission6Tutorial(Camp& camp);
    void StartMission8Tutorial(Camp& camp);
    void StartArea1RevealCompleteTutorial(Camp& camp);
    void StartFirstManaStoneConsume();
    void StartCoinAppear() { ShowCoinConsumePopup1(); }
    void ShowCoinConsumePopup1();
    void StartPearlConsumeTutorial();
    void StartFirstAncientStatue() { ShowFirstAncientStatuePopup1(); }
    void ShowFirstAncientStatuePopup1();
    void StartFirstOrbFlowerLevel2();
    void StartFirstOrbHarvested(Camp& camp, CampObjectBase& orb);

  private:
    friend class Vornalis::Singleton<CampTutorialManager>;
    CampTutorialManager() = default;

    // A page on show, as the HUD holds it: replaced by the next page or a new board, it is no longer heard.
    class PageOnShow : public TutorialPageListener {
      public:
        PageOnShow(CampTutorialManager& owner, CAMP_TUTORIAL_TYPE flag, size_t page, int generation)
            : owner_(owner), flag_(flag), page_(page), generation_(generation) {}
        void OnTutorialPageClosed() override;

      private:
        CampTutorialManager& owner_;
        CAMP_TUTORIAL_TYPE flag_;
        size_t page_;
        int generation_;
    };

    // Starts the sequence of the flag; false when it was already done.
    bool StartSequence(CAMP_TUTORIAL_TYPE flag);
    void ShowPage(CAMP_TUTORIAL_TYPE flag, size_t page);
    // Opens the page through the HUD; a page that cannot show counts as closed at once.
    void OpenPage(const std::string& picture, CAMP_TUTORIAL_TYPE flag, size_t page);
    void OnPageHidden(CAMP_TUTORIAL_TYPE flag, size_t page);
    void Suspend();
    void Resume();
    void FinishSequence();
    // While a merge resolves (it may clear a mission), a mission's reward plays or the next island is on its
    // way up, pages wait: they would hide it.
    bool BoardCelebrating() const;
    void ShowWhenCalm();
    // A new board engine: the sequence on show ended with the old one.
    void RestartOnNewBoard();

    // The sequence showing now, and those started while it shows (they share the one popup).
    CAMP_TUTORIAL_TYPE showing_ = CAMP_TUTORIAL_TYPE::UNKNOWN;
    std::deque<CAMP_TUTORIAL_TYPE> waiting_;
    // Pages and gaps of an ended run of sequences are ignored.
    int generation_ = 0;
    bool calmWait_ = false;
    std::shared_ptr<PageOnShow> pageOnShow_;
};
