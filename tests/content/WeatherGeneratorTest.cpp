// Rain and snow over a few objects, rendered headless into build/artefacts/weather_<name>.png: nothing shows
// while the generator's z scale is at the skill's hidden value, the particles and the veil pour over the
// objects at 1 and follow the camera.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board/weather/CampSkillRainy.h"
#include "board/weather/CampSkillSnowy.h"
#include "content/WeatherGenerator.h"
#include "content/WeatherTemplates.h"
#include "engine/WorldFixture.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;

class WeatherGeneratorTest : public engine::testing::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        SpriteLibrary::Clear();
        std::string index = std::string(TESSALINE_BINARY_DIR) + "/assets/art/atlas.json";
        ASSERT_GT(SpriteLibrary::LoadAtlasIndex(index), 0) << "no baked art at " << index;
        WeatherTemplates::Register();
        ASSERT_TRUE(backend.Open(kWidth, kHeight));
        Input::SetScreenSize(kWidth, kHeight);
        render = std::make_unique<RenderSystem>(world(), backend);
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform()->SetPosition({0, 0, -10});
        cam = camObj->AddComponent<Camera>();
        cam->SetOrthographicSize(4.8f);
        cam->SetBackgroundColor({0.16f, 0.17f, 0.2f, 1});
        // Three trees of life standing in the view, for the weather to fall over.
        std::shared_ptr<Sprite> tree;
        ASSERT_TRUE(SpriteLibrary::TryGetSprite("Camp", "TreeOfLife_2", tree));
        for (int i = 0; i < 3; ++i) {
            GameObject* go = GameObject::Create("Tree" + std::to_string(i));
            go->transform()->SetPosition({-1.6f + 1.6f * static_cast<float>(i), -0.5f, 0});
            go->transform()->SetLocalScale({2, 2, 1});
            go->AddComponent<SpriteRenderer>()->SetSprite(tree);
        }
    }
    void TearDown() override {
        render.reset();
        WorldFixture::TearDown();
        Templates::Clear();
        SpriteLibrary::Clear();
    }
    // Pixels that only the weather draws: light blue streaks for rain, near white for snow.
    int WeatherPixels(bool rain) const {
        int n = 0;
        for (int y = 0; y < kHeight; y += 2)
            for (int x = 0; x < kWidth; x += 2) {
                const uint32_t p = backend.ReadPixel(x, y);
                const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
                n += rain ? (b > 170 && b - r > 40 && g > 140) : (r > 215 && g > 215 && b > 215);
            }
        return n;
    }

    HeadlessBackend backend;
    std::unique_ptr<RenderSystem> render;
    Camera* cam = nullptr;
};

TEST_F(WeatherGeneratorTest, PoursOnlyWhenRaisedAndFollowsTheCamera) {
    struct Case {
        const char* name;
        float hiddenZ;
        bool rain;
    };
    const Case cases[] = {{"RainGenerator", CampSkillRainy::HIDDEN_SCALE_Z, true},
                          {"SnowGenerator", CampSkillSnowy::HIDDEN_SCALE_Z, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cam->transform()->SetPosition({0, 0, -10});
        GameObject* go = Templates::Instantiate(c.name);
        ASSERT_NE(go, nullptr);
        auto* generator = go->GetComponent<WeatherGenerator>();
        ASSERT_NE(generator, nullptr);

        go->transform()->SetLocalScale({1, 1, c.hiddenZ});
        Step(10);
        EXPECT_EQ(generator->VisibleParticles(), 0);
        EXPECT_EQ(WeatherPixels(c.rain), 0);

        // Halfway through the skill's tween some weather shows, at 1 all of it.
        go->transform()->SetLocalScale({1, 1, (c.hiddenZ + 1) / 2});
        Step(2);
        EXPECT_NEAR(generator->Intensity(), 0.5f, 0.01f);
        go->transform()->SetLocalScale({1, 1, 1});
        Step(30);
        EXPECT_GT(generator->VisibleParticles(), 20);
        EXPECT_GT(WeatherPixels(c.rain), 60);
        fs::create_directories(fs::path(TESSALINE_BINARY_DIR) / "artefacts");
        const std::string shot =
            (fs::path(TESSALINE_BINARY_DIR) / "artefacts" / ("weather_" + std::string(c.name) + ".png"))
                .string();
        EXPECT_TRUE(backend.SaveScreenshot(shot));

        // Panned far away, the weather still covers the view.
        cam->transform()->SetPosition({40, 25, -10});
        Step(5);
        EXPECT_NEAR(go->transform()->position().x, 40, 1e-3);
        EXPECT_GT(WeatherPixels(c.rain), 60);

        Object::Destroy(go);
        Step();
    }
}

}  // namespace
