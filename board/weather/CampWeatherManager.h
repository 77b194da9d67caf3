#pragma once

#include <array>
#include <memory>
#include <vector>

#include "board/E_WHETHER.h"
#include "framework/SingletonForSceneObject.h"

class Camp;
class CampWeatherSkill;

// Changes the board's season every few minutes, pouring rain in summer and snow in winter. Nothing in
// the game starts it: until StartWeather the season stays INTRO.
class CampWeatherManager : public SingletonForSceneObject<CampWeatherManager> {
  public:
    static constexpr float GAP_BETWEEN_WEATHER = 300;
    static constexpr float PRE_ALERT_TIME = 60;
    static constexpr std::array<E_WEATHER, 2> wSequence{E_WEATHER::SUMMER, E_WEATHER::SUMMER};

    Camp* camp = nullptr;
    int currentWeatherIndex = 0;
    bool _bInited = false;
    E_WEATHER eCurrentWeather = E_WEATHER::INTRO;
    float _timer = 0;
    bool _bPreAlerted = false;
    bool bStarted = false;

    void Init() { _bInited = true; }
    void SetCamp(Camp& board) { camp = &board; }
    void StartWeather();
    void UpdateMe(float delta);
    void ShowPreAlert() {}
    void StartSummer();
    void StartWinter();
    // The weather skills still pouring.
    const std::vector<std::unique_ptr<CampWeatherSkill>>& Skills() const { return skills_; }

  private:
    void ChangeWeather();
    void AddSkill(std::unique_ptr<CampWeatherSkill> skill);
    std::vector<std::unique_ptr<CampWeatherSkill>> skills_;
};
