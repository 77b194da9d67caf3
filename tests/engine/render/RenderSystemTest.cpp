#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/WorldFixture.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

TEST(CameraMath, ScreenAndWorldRoundTrip) {
    struct Case {
        Vector3 cameraPos;
        float size;
        int w, h;
        Vector3 screen;
        Vector3 world;
    };
    const Case cases[] = {
        {{0, 0, -10}, 5, 540, 960, {270, 480, 10}, {0, 0, 0}},
        {{0, 0, -10}, 5, 540, 960, {0, 0, 10}, {-2.8125f, -5, 0}},
        {{7, 8.4f, -10}, 2.5f, 540, 960, {540, 960, 10}, {7 + 1.40625f, 10.9f, 0}},
        {{-3, 2, 0}, 640, 720, 1280, {360, 1280, 0}, {-3, 642, 0}},
    };
    for (const auto& c : cases) {
        World world;
        Input::SetScreenSize(c.w, c.h);
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(c.cameraPos);
        auto* cam = go->AddComponent<Camera>();
        cam->SetOrthographicSize(c.size);
        Vector3 w = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_NEAR(w.z, c.world.z, 1e-4);
        Vector3 back = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3);
        EXPECT_NEAR(back.z, c.screen.z, 1e-4);
        for (Vector3 p : {Vector3{13.25f, -7.5f, 3}, Vector3{-100, 0.001f, 0}}) {
            Vector3 again = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
            EXPECT_NEAR(again.x, p.x, 1e-3);
            EXPECT_NEAR(again.y, p.y, 1e-3);
        }
    }
    Input::SetScreenSize(540, 960);
}

// A 100x100 headless frame and a camera that shows 10x10 world units (10 px per unit).
class RenderSystemTest : public engine::testing::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ASSERT_TRUE(backend.Open(100, 100));
        Input::SetScreenSize(100, 100);
        render = std::make_unique<RenderSystem>(world(), backend);
        camObj = GameObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform()->SetPosition({0, 0, -10});
        cam = camObj->AddComponent<Camera>();
        cam->SetOrthographicSize(5);
        cam->SetBackgroundColor(Color::black);
        white = Texture::Solid(10, 10, 0xffffffffu, "white");
    }
    void TearDown() override {
        render.reset();
        WorldFixture::TearDown();
    }
    // A 2x2-unit square sprite at (x, y).
    SpriteRenderer* Square(const char* name, float x, float y, Color c, int order = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({x, y, 0});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(std::make_shared<Sprite>(name, white, 0, 0, 10, 10, 0.5f, 0.5f, 5.0f));
        sr->SetColor(c);
        sr->SetSortingOrder(order);
        return sr;
    }
    // Pixel at world point (x, y).
    uint32_t At(float x, float y) {
        Vector3 s = cam->WorldToScreenPoint({x, y, 0});
        return backend.ReadPixel(static_cast<int>(s.x), 100 - 1 - static_cast<int>(s.y));
    }

    HeadlessBackend backend;
    std::unique_ptr<RenderSystem> render;
    GameObject* camObj = nullptr;
    Camera* cam = nullptr;
    std::shared_ptr<Texture> white;
};

TEST_F(RenderSystemTest, SpritesLandWhereTheCameraSeesThem) {
    Square("red", -2, 3, Color::red);
    Step();
    EXPECT_EQ(At(-2, 3), 0xffff0000u);
    EXPECT_EQ(At(-2.9f, 2.1f), 0xffff0000u);
    EXPECT_EQ(At(-3.2f, 3), 0xff000000u);
    EXPECT_EQ(At(0, 0), 0xff000000u);
    camObj->transform()->SetPosition({-2, 3, -10});  // now in the middle
    Step();
    EXPECT_EQ(backend.ReadPixel(50, 50), 0xffff0000u);
}

TEST_F(RenderSystemTest, HigherSortingOrderDrawsOnTopWhateverTheCreationOrder) {
    Square("top", 0, 0, Color::blue, 5);
    SpriteRenderer* below = Square("below", 0.5f, 0, Color::red, 1);
    Step();
    EXPECT_EQ(At(0, 0), 0xff0000ffu);
    below->SetSortingOrder(6);
    Step();
    EXPECT_EQ(At(0, 0), 0xffff0000u);
    // The physics query agrees on what is in front.
    below->gameObject()->AddComponent<BoxCollider2D>();
    GameObject::Find("top")->AddComponent<BoxCollider2D>();
    Physics2D::SyncTransforms();
    Collider2D* hit = Physics2D::OverlapPoint({0.2f, 0});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject()->name(), "below");
}

TEST_F(RenderSystemTest, GreyTintComesFromThePropertyBlock) {
    SpriteRenderer* sr = Square("dead", 0, 0, Color::red);
    MaterialPropertyBlock block;
    sr->GetPropertyBlock(block);
    block.SetFloat("_BnWAmount", 1);
    block.SetFloat("_GreyFactorR", 0.22f);
    block.SetFloat("_GreyFactorG", 0.45f);
    block.SetFloat("_GreyFactorB", 0.15f);
    sr->SetPropertyBlock(block);
    Step();
    // The red colour is greyed too: 255 * 0.22.
    EXPECT_EQ(At(0, 0), 0xff383838u);
    block.SetFloat("_BnWAmount", 0);
    sr->SetPropertyBlock(block);
    Step();
    EXPECT_EQ(At(0, 0), 0xffff0000u);
}

TEST_F(RenderSystemTest, CullingMaskHidesLayersFromACamera) {
    SpriteRenderer* hl = Square("highlighted", 0, 0, Color::green);
    hl->gameObject()->SetLayer(LayerMask::NameToLayer("Highlight"));
    Step();
    EXPECT_EQ(At(0, 0), 0xff00ff00u);
    cam->SetCullingMask(~LayerMask::GetMask("Highlight"));
    Step();
    EXPECT_EQ(At(0, 0), 0xff000000u);
    // A second camera that sees only that layer draws it over the first.
    GameObject* second = GameObject::Create("HighlightCamera");
    second->transform()->SetPosition({0, 0, -10});
    auto* hc = second->AddComponent<Camera>();
    hc->SetOrthographicSize(5);
    hc->SetDepth(1);
    hc->SetCullingMask(LayerMask::GetMask("Highlight"));
    Step();
    EXPECT_EQ(At(0, 0), 0xff00ff00u);
}

TEST_F(RenderSystemTest, FlipAndScaleMirrorAroundThePivot) {
    auto tex = Texture::Solid(2, 1, 0xffff0000u, "rb");
    reinterpret_cast<uint32_t*>(tex->Surface()->pixels)[1] = 0xff0000ffu;  // right half blue
    GameObject* go = GameObject::Create("half");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(std::make_shared<Sprite>("rb", tex, 0, 0, 2, 1, 0.5f, 0.5f, 0.5f));  // 4x2 units
    Step();
    EXPECT_EQ(At(-1, 0), 0xffff0000u);
    EXPECT_EQ(At(1, 0), 0xff0000ffu);
    sr->SetFlipX(true);
    Step();
    EXPECT_EQ(At(-1, 0), 0xff0000ffu);
    EXPECT_EQ(At(1, 0), 0xffff0000u);
    sr->SetFlipX(false);
    go->transform()->SetLocalScale({-1, 1, 1});
    Step();
    EXPECT_EQ(At(-1, 0), 0xff0000ffu);
}

TEST_F(RenderSystemTest, CanvasDrawsOverTheWorldAndHidesWithItsCamera) {
    Square("world", 0, 0, Color::red);
    GameObject* ui = GameObject::Create("Canvas");
    ui->SetLayer(LayerMask::NameToLayer("UI"));
    auto* canvas = ui->AddComponent<Canvas>();
    canvas->SetReferenceResolution({100, 100});
    GameObject* panel = GameObject::Create("Panel", ui->transform());
    panel->AddComponent<Image>()->SetColor(Color::blue);
    panel->GetComponent<RectTransform>()->SetSizeDelta({10, 10});
    Step();
    EXPECT_EQ(backend.ReadPixel(50, 50), 0xff0000ffu);
    EXPECT_EQ(backend.ReadPixel(50, 42), 0xffff0000u);

    GameObject* uiCamObj = GameObject::Create("UICamera");
    auto* uiCam = uiCamObj->AddComponent<Camera>();
    uiCam->SetDepth(1);
    uiCam->SetCullingMask(LayerMask::GetMask("UI"));
    canvas->SetWorldCamera(uiCam);
    Step();
    EXPECT_EQ(backend.ReadPixel(50, 50), 0xff0000ffu);
    uiCam->SetEnabled(false);
    Step();
    EXPECT_EQ(backend.ReadPixel(50, 50), 0xffff0000u);
}

TEST_F(RenderSystemTest, FilledImagesAndGroupAlpha) {
    GameObject* ui = GameObject::Create("Canvas");
    ui->AddComponent<Canvas>()->SetReferenceResolution({100, 100});
    GameObject* bar = GameObject::Create("Gauge", ui->transform());
    auto* image = bar->AddComponent<Image>();
    image->SetSprite(std::make_shared<Sprite>("w", white, 0, 0, 10, 10));
    image->SetType(Image::Type::Filled);
    image->SetFillAmount(0.25f);
    image->rectTransform()->SetSizeDelta({80, 20});  // x 10..90
    Step();
    EXPECT_EQ(backend.ReadPixel(20, 50), 0xffffffffu);
    EXPECT_EQ(backend.ReadPixel(35, 50), 0xff000000u);
    image->SetFillOrigin(1);
    Step();
    EXPECT_EQ(backend.ReadPixel(20, 50), 0xff000000u);
    EXPECT_EQ(backend.ReadPixel(85, 50), 0xffffffffu);
    image->SetFillMethod(Image::FillMethod::Vertical);
    image->SetFillAmount(0.5f);  // from the top: y 40..50
    Step();
    EXPECT_EQ(backend.ReadPixel(50, 45), 0xffffffffu);
    EXPECT_EQ(backend.ReadPixel(50, 55), 0xff000000u);

    image->SetType(Image::Type::Simple);
    auto* group = ui->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    Step();
    uint32_t half = backend.ReadPixel(50, 50);
    EXPECT_NEAR(static_cast<int>(half & 0xff), 128, 2);
    group->SetAlpha(0);
    Step();
    EXPECT_EQ(backend.ReadPixel(50, 50), 0xff000000u);
}

TEST_F(RenderSystemTest, TextDrawsInItsColourInsideItsRect) {
    GameObject* ui = GameObject::Create("Canvas");
    ui->AddComponent<Canvas>()->SetReferenceResolution({100, 100});
    GameObject* label = GameObject::Create("Label", ui->transform());
    auto* text = label->AddComponent<Text>();
    text->SetText("██ 한");
    text->SetFontSize(30);
    text->SetColor(Color::green);
    text->SetAlignment(TextAnchor::MiddleCenter);
    label->GetComponent<RectTransform>()->SetSizeDelta({100, 40});
    Step();
    int green = 0, outside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            uint32_t p = backend.ReadPixel(x, y);
            bool g = ((p >> 8) & 0xff) > 128 && ((p >> 16) & 0xff) < 64;
            green += g;
            outside += g && (y < 30 || y >= 70);
        }
    EXPECT_GT(green, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderSystemTest, ParticleSystemPlaysStopsAndDies) {
    GameObject* go = GameObject::Create("Sparkle");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->duration = 0.5f;
    ps->startLifetime = 0.25f;
    ps->burst = 5;
    EXPECT_FALSE(ps->IsAlive());
    GameObject* child = GameObject::Create("Trail", go->transform());
    auto* childPs = child->AddComponent<ParticleSystem>();
    childPs->playOnAwake = false;
    childPs->loop = true;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(childPs->isPlaying());
    StepSeconds(1);
    EXPECT_FALSE(ps->IsAlive(false));
    EXPECT_TRUE(ps->IsAlive(true));  // the looping child still emits
    ps->Stop();
    EXPECT_TRUE(ps->IsAlive());  // its particles live on a little
    StepSeconds(1.1);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    ps->Stop(true, true);
    EXPECT_FALSE(ps->IsAlive());
}

}  // namespace
