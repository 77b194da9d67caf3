#pragma once

// The pooled rain and snow generators the weather skills pour over the board.
class WeatherTemplates {
  public:
    static constexpr int WEATHER_ORDER = 30800;
    static void Register();
};
