/*
 * Registers one template per row of kWeathers. When a template is built, its row is turned into a
 * WeatherGenerator::Look, with the sprites fetched at that point rather than at registration, and
 * Setup creates the children under the root.
 */
#include "content/WeatherTemplates.h"

#include <cstdint>

#include "board/weather/CampSkillRainy.h"
#include "board/weather/CampSkillSnowy.h"
#include "content/ArtSkins.h"
#include "content/WeatherGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace {

// A row holds plain values and names only, so the table can be constexpr; the sprites themselves
// cannot be part of it.
struct WeatherRow {
    const char* name;
    const char* particle;
    uint32_t particleArgb;  // stand-in colour without the art
    int particleSize;
    engine::Color particleColor;
    engine::Color veilColor;
    int count;
    float fallSpeed, drift, sway;
    float hiddenScaleZ;
};

// Negative drift moves towards smaller x. Each hidden scale comes from the skill's own constant,
// so Intensity reaches 0 exactly at the value that skill calls hidden.
constexpr WeatherRow kWeathers[] = {
    {"RainGenerator",
     "RainDrop",
     0xFF9FD0FFu,
     12,
     {1, 1, 1, 0.9f},
     {0.16f, 0.24f, 0.4f, 0.28f},
     90,
     9.0f,
     -1.2f,
     0.0f,
     CampSkillRainy::HIDDEN_SCALE_Z},
    {"SnowGenerator",
     "SnowFlake",
     0xFFFFFFFFu,
     12,
     {1, 1, 1, 0.95f},
     {0.85f, 0.9f, 1.0f, 0.22f},
     70,
     1.4f,
     0.3f,
     0.25f,
     CampSkillSnowy::HIDDEN_SCALE_Z},
};

}  // namespace

void WeatherTemplates::Register() {
    for (const WeatherRow& row : kWeathers) {
        // Copied so that the lambda, which runs later, owns its row.
        const WeatherRow weather = row;
        engine::Templates::Register(weather.name, [weather](engine::GameObject& root) {
            WeatherGenerator::Look look;
            look.particle = ArtSkins::SpriteOrSquare(ArtSkins::BOARD_ATLAS, weather.particle,
                                                     weather.particleArgb, weather.particleSize);
            look.veil = ArtSkins::SpriteOrSquare(ArtSkins::BOARD_ATLAS, "WeatherVeil", 0xFFFFFFFFu, 16);
            look.particleColor = weather.particleColor;
            look.veilColor = weather.veilColor;
            look.count = weather.count;
            look.fallSpeed = weather.fallSpeed;
            look.drift = weather.drift;
            look.sway = weather.sway;
            look.hiddenScaleZ = weather.hiddenScaleZ;
            // The veil takes this order and the particles the next one up, so the drops are drawn
            // over the tint.
            look.sortingOrder = WEATHER_ORDER;
            root.AddComponent<WeatherGenerator>()->Setup(look);
        });
    }
}
