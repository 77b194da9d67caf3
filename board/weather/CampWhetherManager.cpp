/*
 * Connects a season clock to the board engine through the weather seam and pours the same rain and
 * snow skills. The engine's calls arrive through the registered hooks; the skills advance on every
 * update, while seasons change only after StartWhether. Finished skills leave the list before the
 * clock can add another.
 */
#include "board/weather/CampWhetherManager.h"

#include "board/Camp.h"
#include "board/engine/CampEngine.h"
#include "board/engine/CampEngineSeams.h"
#include "board/weather/CampSkillRainy.h"
#include "board/weather/CampSkillSnowy.h"
#include "data/Static.h"

// The hooks capture nothing and look the instance up on each call, so they hold no pointer to an
// old one. The update hook checks HasInstance first and does nothing while there is none.
void CampWhetherManager::RegisterSeams() {
    CampEngineSeams::Weather& seam = CampEngineSeams::Instance().weather;
    seam.init = [] { CampWhetherManager::Instance()->Init(); };
    seam.setCamp = [](Camp& board) { CampWhetherManager::Instance()->SetCamp(board); };
    seam.updateMe = [](float dt) {
        if (CampWhetherManager::HasInstance()) CampWhetherManager::Instance()->UpdateMe(dt);
    };
}

void CampWhetherManager::StartWhether() {
    if (bStarted) return;
    bStarted = true;
    ChangeWhether();
}

void CampWhetherManager::UpdateMe(float delta) {
    // The skills pour on their own; the season clock waits for the start.
    for (auto& skill : skills_)
        skill->UpdateMe(delta);
    std::erase_if(skills_, [](const std::unique_ptr<CampWeatherSkill>& s) { return s->IsDone(); });
    if (!bStarted) return;
    _timer -= delta;
    if (_timer <= 0) {
        ChangeWhether();
    } else if (_timer <= PRE_ALERT_TIME && !_bPreAlerted) {
        _bPreAlerted = true;
        ShowPreAlert();
    }
}

// The first change leaves INTRO for entry 0; later ones step forward and wrap, so with two entries
// the index runs 0, 1, 0.
void CampWhetherManager::ChangeWhether() {
    _bPreAlerted = false;
    _timer = GAP_BETWEEN_WHETHER;
    if (eCurrentWhether == E_WHETHER::INTRO)
        currentWhetherIndex = 0;
    else
        currentWhetherIndex = (currentWhetherIndex + 1) % static_cast<int>(wSequence.size());
    eCurrentWhether = wSequence[static_cast<size_t>(currentWhetherIndex)];
    if (eCurrentWhether == E_WHETHER::SUMMER) StartSummer();
    if (eCurrentWhether == E_WHETHER::WINTER) StartWinter();
    if (camp != nullptr) camp->ApplyWhether();
}

void CampWhetherManager::StartSummer() {
    AddSkill(std::make_unique<CampSkillRainy>());
}
void CampWhetherManager::StartWinter() {
    AddSkill(std::make_unique<CampSkillSnowy>());
}

void CampWhetherManager::AddSkill(std::unique_ptr<CampWeatherSkill> skill) {
    if (camp == nullptr) return;
    // Setup goes first because Ignite suspends the engine and reads the board that Setup stores.
    skill->Setup(*camp, CampEngine::Active());
    skill->Ignite();
    skills_.push_back(std::move(skill));
}
