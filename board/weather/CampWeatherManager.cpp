/*
 * Runs a countdown that moves the board from season to season and owns the weather skills each
 * season starts. A frame first advances the skills, then drops the finished ones, and only then
 * may add a new one, so the list never grows while it is walked.
 */
#include "board/weather/CampWeatherManager.h"

#include "board/Camp.h"
#include "board/engine/CampEngine.h"
#include "board/weather/CampSkillRainy.h"
#include "board/weather/CampSkillSnowy.h"
#include "data/Static.h"

void CampWeatherManager::StartWeather() {
    if (bStarted) return;
    bStarted = true;
    ChangeWeather();
}

void CampWeatherManager::UpdateMe(float delta) {
    // The skills pour on their own; the season clock waits for the start.
    for (auto& skill : skills_)
        skill->UpdateMe(delta);
    std::erase_if(skills_, [](const std::unique_ptr<CampWeatherSkill>& s) { return s->IsDone(); });
    if (!bStarted) return;
    _timer -= delta;
    if (_timer <= 0) {
        ChangeWeather();
    } else if (_timer <= PRE_ALERT_TIME && !_bPreAlerted) {
        // Raised once per season, when 240 of the 300 seconds have passed; ChangeWeather lowers it
        // again.
        _bPreAlerted = true;
        ShowPreAlert();
    }
}

void CampWeatherManager::ChangeWeather() {
    _bPreAlerted = false;
    _timer = GAP_BETWEEN_WEATHER;
    if (eCurrentWeather == E_WEATHER::INTRO)
        currentWeatherIndex = 0;
    else
        currentWeatherIndex = (currentWeatherIndex + 1) % static_cast<int>(wSequence.size());
    eCurrentWeather = wSequence[static_cast<size_t>(currentWeatherIndex)];
    if (eCurrentWeather == E_WEATHER::SUMMER) StartSummer();
    if (eCurrentWeather == E_WEATHER::WINTER) StartWinter();
    if (camp != nullptr) camp->ApplyWeather();
}

void CampWeatherManager::StartSummer() {
    AddSkill(std::make_unique<CampSkillRainy>());
}
void CampWeatherManager::StartWinter() {
    AddSkill(std::make_unique<CampSkillSnowy>());
}

void CampWeatherManager::AddSkill(std::unique_ptr<CampWeatherSkill> skill) {
    // Without a board the skill is dropped, yet the season and its countdown have already moved
    // on.
    if (camp == nullptr) return;
    skill->Setup(*camp, CampEngine::Active());
    skill->Ignite();
    skills_.push_back(std::move(skill));
}
