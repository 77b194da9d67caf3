/*
 * Checks the whole path from scene objects to pixels. The fixture joins a world, a headless
 * 100x100 backend, a RenderSystem and one main camera; a test builds renderers or canvases, steps
 * the world to get a frame, and reads pixels back. Later tests also read the statistics of the
 * last frame, to see whether culling, list reuse, the kept land picture and partial redraws really
 * took place. Those shortcuts are compared with full drawing, since they may save work but must
 * not change a pixel.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/WorldFixture.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Painter.h"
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
    // The orthographic size is half the view's height. With size 5 on 540x960 the half width is 5
    // * 540 / 960 = 2.8125, so the screen corner (0, 0) lies at (-2.8125, -5). World z is the
    // camera's z plus the screen z: -10 + 10 = 0. In the last row 1280 pixels show 1280 units, so
    // a pixel is one unit.
    const Case cases[] = {
        {{0, 0, -10}, 5, 540, 960, {270, 480, 10}, {0, 0, 0}},
        {{0, 0, -10}, 5, 540, 960, {0, 0, 10}, {-2.8125f, -5, 0}},
        {{7, 8.4f, -10}, 2.5f, 540, 960, {540, 960, 10}, {7 + 1.40625f, 10.9f, 0}},
        {{-3, 2, 0}, 640, 720, 1280, {360, 1280, 0}, {-3, 642, 0}},
    };
    for (const auto& c : cases) {
        // A new world for each case, so that no camera of an earlier case is left in it.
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
        // Starts from the world side this time, with points that may lie outside the view; the
        // conversion must not clamp them.
        for (Vector3 p : {Vector3{13.25f, -7.5f, 3}, Vector3{-100, 0.001f, 0}}) {
            Vector3 again = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
            EXPECT_NEAR(again.x, p.x, 1e-3);
            EXPECT_NEAR(again.y, p.y, 1e-3);
        }
    }
    // The screen size is static state, so it is set back for the tests that follow.
    Input::SetScreenSize(540, 960);
}

// A 100x100 headless frame and a camera that shows 10x10 world units (10 px per unit).
class RenderSystemTest : public engine::testing::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ASSERT_TRUE(backend.Open(100, 100));
        Input::SetScreenSize(100, 100);
        // Built after the base set-up and the opening of the backend, because it is given both the
        // world and the backend.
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
        // Goes before the base tear-down, as it was built on the world.
        render.reset();
        WorldFixture::TearDown();
    }
    // A 2x2-unit square sprite at (x, y).
    SpriteRenderer* Square(const char* name, float x, float y, Color c, int order = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({x, y, 0});
        auto* sr = go->AddComponent<SpriteRenderer>();
        // 10 pixels at 5 pixels per unit make 2 units, and the pivot of 0.5 centres them: a square
        // at x = 3 covers 2..4.
        sr->SetSprite(std::make_shared<Sprite>(name, white, 0, 0, 10, 10, 0.5f, 0.5f, 5.0f));
        sr->SetColor(c);
        sr->SetSortingOrder(order);
        return sr;
    }
    // Pixel at world point (x, y).
    uint32_t At(float x, float y) {
        Vector3 s = cam->WorldToScreenPoint({x, y, 0});
        // Screen points count y upwards while pixel rows count downwards, so the row is turned
        // over. World (-2, 3) is screen (30, 80), which is read at pixel (30, 19).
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
    // The square covers x -3..-1 and y 2..4. This point lies just inside its lower left corner,
    // and the next one just past its left edge.
    EXPECT_EQ(At(-2.9f, 2.1f), 0xffff0000u);
    EXPECT_EQ(At(-3.2f, 3), 0xff000000u);
    EXPECT_EQ(At(0, 0), 0xff000000u);
    // Only the camera moves here, so the sprite must be placed afresh from the new view.
    camObj->transform()->SetPosition({-2, 3, -10});  // now in the middle
    Step();
    EXPECT_EQ(backend.ReadPixel(50, 50), 0xffff0000u);
}

TEST_F(RenderSystemTest, HigherSortingOrderDrawsOnTopWhateverTheCreationOrder) {
    Square("top", 0, 0, Color::blue, 5);
    // Covers x -0.5..1.5, so the point (0, 0) lies in both squares and its colour tells which is
    // in front.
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
    // The point lies in both squares, so the answer depends on the order alone: 6 for "below"
    // against 5 for "top".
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
    // Changing the block alone is not enough in this test's flow: it is handed to the renderer
    // again. With the amount at 0 the factors still in the block have no effect.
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
    // The mask lists the layers a camera draws, so the inverted bit leaves everything but the
    // highlight layer.
    cam->SetCullingMask(~LayerMask::GetMask("Highlight"));
    Step();
    EXPECT_EQ(At(0, 0), 0xff000000u);
    // A second camera that sees only that layer draws it over the first.
    GameObject* second = GameObject::Create("HighlightCamera");
    second->transform()->SetPosition({0, 0, -10});
    auto* hc = second->AddComponent<Camera>();
    hc->SetOrthographicSize(5);
    // A greater depth than the main camera's, so it draws later and its sprite ends on top.
    hc->SetDepth(1);
    hc->SetCullingMask(LayerMask::GetMask("Highlight"));
    Step();
    EXPECT_EQ(At(0, 0), 0xff00ff00u);
}

TEST_F(RenderSystemTest, FlipAndScaleMirrorAroundThePivot) {
    auto tex = Texture::Solid(2, 1, 0xffff0000u, "rb");
    // The surface is two pixels in one row, so index 1 is the right half. Written before the first
    // draw.
    reinterpret_cast<uint32_t*>(tex->Surface()->pixels)[1] = 0xff0000ffu;  // right half blue
    GameObject* go = GameObject::Create("half");
    auto* sr = go->AddComponent<SpriteRenderer>();
    // 2x1 pixels at 0.5 pixels per unit. The sprite spans x -2..2, so -1 and 1 are the middles of
    // its two halves.
    sr->SetSprite(std::make_shared<Sprite>("rb", tex, 0, 0, 2, 1, 0.5f, 0.5f, 0.5f));  // 4x2 units
    Step();
    EXPECT_EQ(At(-1, 0), 0xffff0000u);
    EXPECT_EQ(At(1, 0), 0xff0000ffu);
    sr->SetFlipX(true);
    Step();
    EXPECT_EQ(At(-1, 0), 0xff0000ffu);
    EXPECT_EQ(At(1, 0), 0xffff0000u);
    sr->SetFlipX(false);
    // A negative scale must mirror just as the flip did, with the flip itself switched off again.
    go->transform()->SetLocalScale({-1, 1, 1});
    Step();
    EXPECT_EQ(At(-1, 0), 0xff0000ffu);
}

TEST_F(RenderSystemTest, CanvasDrawsOverTheWorldAndHidesWithItsCamera) {
    Square("world", 0, 0, Color::red);
    GameObject* ui = GameObject::Create("Canvas");
    ui->SetLayer(LayerMask::NameToLayer("UI"));
    auto* canvas = ui->AddComponent<Canvas>();
    // The reference size equals the frame size, so one canvas unit is one pixel.
    canvas->SetReferenceResolution({100, 100});
    GameObject* panel = GameObject::Create("Panel", ui->transform());
    panel->AddComponent<Image>()->SetColor(Color::blue);
    // The panel covers pixels 45..55 and the red square behind it 40..60. Row 42 is therefore past
    // the panel but still on the square.
    panel->GetComponent<RectTransform>()->SetSizeDelta({10, 10});
    Step();
    EXPECT_EQ(backend.ReadPixel(50, 50), 0xff0000ffu);
    EXPECT_EQ(backend.ReadPixel(50, 42), 0xffff0000u);

    GameObject* uiCamObj = GameObject::Create("UICamera");
    auto* uiCam = uiCamObj->AddComponent<Camera>();
    uiCam->SetDepth(1);
    uiCam->SetCullingMask(LayerMask::GetMask("UI"));
    // From here on the canvas depends on this camera: switching the camera off takes the panel
    // away and uncovers the world's square.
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
    // A quarter of 80 is 20, so the filled part runs from x = 10 to 30: column 20 is lit and 35 is
    // not.
    image->SetFillAmount(0.25f);
    image->rectTransform()->SetSizeDelta({80, 20});  // x 10..90
    Step();
    EXPECT_EQ(backend.ReadPixel(20, 50), 0xffffffffu);
    EXPECT_EQ(backend.ReadPixel(35, 50), 0xff000000u);
    // Fills from the other end, x 70..90. The same origin means the top once the method is
    // vertical, below.
    image->SetFillOrigin(1);
    Step();
    EXPECT_EQ(backend.ReadPixel(20, 50), 0xff000000u);
    EXPECT_EQ(backend.ReadPixel(85, 50), 0xffffffffu);
    image->SetFillMethod(Image::FillMethod::Vertical);
    image->SetFillAmount(0.5f);  // from the top: y 40..50
    Step();
    EXPECT_EQ(backend.ReadPixel(50, 45), 0xffffffffu);
    EXPECT_EQ(backend.ReadPixel(50, 55), 0xff000000u);

    // A simple image ignores the fill amount, so its centre is covered whatever was set above.
    image->SetType(Image::Type::Simple);
    auto* group = ui->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    Step();
    uint32_t half = backend.ReadPixel(50, 50);
    // White at half alpha over black gives about 127.5; the tolerance leaves room for rounding.
    EXPECT_NEAR(static_cast<int>(half & 0xff), 128, 2);
    // The group sits on the canvas object and still fades the image below it, here until nothing
    // is drawn.
    group->SetAlpha(0);
    Step();
    EXPECT_EQ(backend.ReadPixel(50, 50), 0xff000000u);
}

TEST_F(RenderSystemTest, TextDrawsInItsColourInsideItsRect) {
    GameObject* ui = GameObject::Create("Canvas");
    ui->AddComponent<Canvas>()->SetReferenceResolution({100, 100});
    GameObject* label = GameObject::Create("Label", ui->transform());
    auto* text = label->AddComponent<Text>();
    // The full blocks give large solid areas of colour, so enough pixels count as green even where
    // the edges are smoothed.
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
            // Bits 8..15 hold green and 16..23 red. The wide limits let half-covered edge pixels
            // fall on either side.
            bool g = ((p >> 8) & 0xff) > 128 && ((p >> 16) & 0xff) < 64;
            green += g;
            // The rect is 40 high and centred, so it spans rows 30..69.
            outside += g && (y < 30 || y >= 70);
        }
    // Needed next to the check below it, which would also pass if no text had been drawn.
    EXPECT_GT(green, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderSystemTest, ParticleSystemPlaysStopsAndDies) {
    GameObject* go = GameObject::Create("Sparkle");
    auto* ps = go->AddComponent<ParticleSystem>();
    // Switched off so that the system starts at Play() and not by itself in the first step.
    ps->playOnAwake = false;
    ps->duration = 0.5f;
    ps->startLifetime = 0.25f;
    ps->burst = 5;
    EXPECT_FALSE(ps->IsAlive());
    GameObject* child = GameObject::Create("Trail", go->transform());
    auto* childPs = child->AddComponent<ParticleSystem>();
    childPs->playOnAwake = false;
    childPs->loop = true;
    // Starts the child as well, although only the parent is called.
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(childPs->isPlaying());
    // Longer than the parent's 0.5 s of emission plus the 0.25 s its last particle lives, so on
    // its own it is finished.
    StepSeconds(1);
    EXPECT_FALSE(ps->IsAlive(false));
    EXPECT_TRUE(ps->IsAlive(true));  // the looping child still emits
    // Stops the looping child too. The parent's own particles are gone by now, so what is still
    // alive afterwards belongs to the child.
    ps->Stop();
    EXPECT_TRUE(ps->IsAlive());  // its particles live on a little
    StepSeconds(1.1);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    // The second argument removes the particles at once: nothing is alive any more, without a step
    // in between.
    ps->Stop(true, true);
    EXPECT_FALSE(ps->IsAlive());
}

// The frame is 100x100 pixels over world -5..5 on both axes: every case puts a 2x2 square (or a scaled one)
// whose centre or parent may lie outside the view, and checks the pixels the square must cover.
TEST_F(RenderSystemTest, CullingNeverDropsASpriteThatReachesIntoTheView) {
    struct Case {
        const char* what;
        float parentRotation;
        Vector3 parentScale;
        Vector3 parentPos;
        Vector3 localPos;
        float localRotation;
        float localScale;
        Vector2 covered;  // a world point the square must paint
    };
    // The view ends at 5, so the points at 4.95 fall in the last pixel. A centre at 5.9 gives a
    // square from 4.9, just reaching in. Under the scaled parent the centre is 2.2 * 3 = 6.6 and
    // the half width 3, so it starts at 3.6. The square turned by 45 degrees has side 4 and half
    // diagonal 2.83: its corner is at 4.67, while bounds that ignored the turn would start at 5.5
    // and drop it.
    const Case cases[] = {
        {"centre beyond the right edge", 0, {1, 1, 1}, {0, 0, 0}, {5.9f, 0, 0}, 0, 1, {4.95f, 0}},
        {"centre beyond the top left corner",
         0,
         {1, 1, 1},
         {0, 0, 0},
         {-5.9f, 5.9f, 0},
         0,
         1,
         {-4.95f, 4.95f}},
        {"rotated parent carries it to the top", 90, {1, 1, 1}, {0, 0, 0}, {5.5f, 0, 0}, 0, 1, {0, 4.95f}},
        {"scaled parent makes it reach in", 0, {3, 3, 1}, {0, 0, 0}, {2.2f, 0, 0}, 0, 1, {4.95f, 0}},
        {"parent far away, child back in view", 0, {1, 1, 1}, {50, 0, 0}, {-54.5f, 0, 0}, 0, 1, {-4.95f, 0}},
        {"mirrored parent", 0, {-1, 1, 1}, {0, 0, 0}, {-5.9f, 0, 0}, 0, 1, {4.95f, 0}},
        {"turned 45 degrees: only its corner reaches in",
         0,
         {1, 1, 1},
         {0, 0, 0},
         {7.5f, 0, 0},
         45,
         2,
         {4.95f, 0}},
    };
    for (const auto& c : cases) {
        GameObject* parent = GameObject::Create("Parent");
        parent->transform()->SetPosition(c.parentPos);
        parent->transform()->SetLocalRotation(c.parentRotation);
        parent->transform()->SetLocalScale(c.parentScale);
        SpriteRenderer* sr = Square("square", 0, 0, Color::green);
        // Parented with false, and the local values are set afterwards, so the world place comes
        // from the parent and the case's numbers together.
        sr->transform()->SetParent(parent->transform(), false);
        sr->transform()->SetLocalPosition(c.localPos);
        sr->transform()->SetLocalRotation(c.localRotation);
        sr->transform()->SetLocalScale({c.localScale, c.localScale, 1});
        Step();
        EXPECT_EQ(At(c.covered.x, c.covered.y), 0xff00ff00u) << c.what;
        // The square goes with its parent. The check after the next step shows that the pixel is
        // background again, so the next case cannot pass on what this one painted.
        Object::Destroy(parent);
        Step();
        EXPECT_EQ(At(c.covered.x, c.covered.y), 0xff000000u) << c.what;
    }
}

TEST_F(RenderSystemTest, SpritesOutsideTheViewAreSkippedAndComeBackWhenTheyOrTheCameraMove) {
    SpriteRenderer* far = Square("far", 20, 0, Color::red);
    GameObject* parent = GameObject::Create("Parent");
    // Puts the child out of view through its parent alone; its own local position stays at the
    // origin.
    parent->transform()->SetPosition({0, -20, 0});
    SpriteRenderer* child = Square("child", 0, 0, Color::blue);
    child->transform()->SetParent(parent->transform(), false);
    Step();
    EXPECT_EQ(render->lastFrameStats().culled, 2);
    far->transform()->SetPosition({2, 0, 0});
    parent->transform()->SetPosition({-2, 0, 0});  // moves the child through its parent
    Step();
    EXPECT_EQ(render->lastFrameStats().culled, 0);
    EXPECT_EQ(At(2, 0), 0xffff0000u);
    EXPECT_EQ(At(-2, 0), 0xff0000ffu);
    // The view is now x 25..35, so both squares are outside it although neither has moved.
    camObj->transform()->SetPosition({30, 0, -10});
    Step();
    EXPECT_EQ(render->lastFrameStats().culled, 2);
    EXPECT_EQ(backend.ReadPixel(50, 50), 0xff000000u);
    // The view becomes x -10..70 and y -40..40, which takes in both squares again.
    cam->SetOrthographicSize(40);  // zoomed out far enough to see both again
    Step();
    EXPECT_EQ(render->lastFrameStats().culled, 0);
}

TEST_F(RenderSystemTest, CamerasWithTheirOwnLayersAndCanvasSpritesAreNotCulledByTheBoardView) {
    // A highlight camera looking elsewhere draws its layer over the first camera's frame.
    GameObject* hcObj = GameObject::Create("HighlightCamera");
    hcObj->transform()->SetPosition({100, 0, -10});
    auto* hc = hcObj->AddComponent<Camera>();
    hc->SetOrthographicSize(5);
    hc->SetDepth(1);
    hc->SetCullingMask(LayerMask::GetMask("Highlight"));
    // The first camera draws neither layer, so the two pixels checked below must come from the
    // highlight camera and the canvas.
    cam->SetCullingMask(~LayerMask::GetMask("Highlight") & ~LayerMask::GetMask("UI"));
    SpriteRenderer* lit = Square("lit", 100, 0, Color::green);
    lit->gameObject()->SetLayer(LayerMask::NameToLayer("Highlight"));
    // A sprite inside an overlay canvas whose object lies far from every camera's view.
    GameObject* ui = GameObject::Create("Canvas");
    ui->SetLayer(LayerMask::NameToLayer("UI"));
    ui->AddComponent<Canvas>()->SetReferenceResolution({100, 100});
    // Far from both cameras in world terms. An overlay canvas is laid out on the screen, so its
    // place in the world must not get its sprite culled.
    ui->transform()->SetPosition({-300, 300, 0});
    SpriteRenderer* badge = Square("badge", 0, 0, Color::blue);
    badge->gameObject()->SetLayer(LayerMask::NameToLayer("UI"));
    badge->transform()->SetParent(ui->transform(), false);
    // 30 units left of the canvas centre, which is pixel 50, gives column 20.
    badge->transform()->SetLocalPosition({-30, 0, 0});
    badge->transform()->SetLocalScale({10, 10, 1});  // 2 units of 5 px: 20 canvas units wide
    Step();
    EXPECT_EQ(backend.ReadPixel(50, 50), 0xff00ff00u);  // the highlight camera's sprite, centred
    EXPECT_EQ(backend.ReadPixel(20, 50), 0xff0000ffu);  // the canvas sprite at x -30
}

TEST_F(RenderSystemTest, DrawOrderFollowsChangesMadeMidRun) {
    cam->SetTransparencySortMode(TransparencySortMode::CustomAxis);
    cam->SetTransparencySortAxis({0, 1, 0});  // lower objects in front
    // All three squares cover the point (0.05, 0.05) read after each change, so its colour is that
    // of the front one.
    SpriteRenderer* red = Square("red", 0, 0, Color::red, 1);
    SpriteRenderer* green = Square("green", 0.2f, 0.1f, Color::green, 1);
    SpriteRenderer* blue = Square("blue", -0.2f, 0.2f, Color::blue, 1);
    // A local type named plain Step would hide the fixture's Step(), which the loop below calls.
    struct Step_ {
        const char* what;
        std::function<void()> change;
        uint32_t top;
    };
    // Each change builds on the ones before it, so the order of the rows matters. The white
    // square, for instance, is created in the last row but one and found by name in the last.
    const Step_ steps[] = {
        {"equal orders: the lowest in front", [] {}, 0xffff0000u},
        {"blue goes up a sorting order", [&] { blue->SetSortingOrder(2); }, 0xff0000ffu},
        {"green goes above it", [&] { green->SetSortingOrder(3); }, 0xff00ff00u},
        {"all equal again, green moves lowest",
         [&] {
             blue->SetSortingOrder(1);
             green->SetSortingOrder(1);
             // At y = -0.1 green is below red at 0 and blue at 0.2, so with equal sorting orders
             // it comes to the front.
             green->transform()->SetPosition({0.2f, -0.1f, 0});
         },
         0xff00ff00u},
        {"red moves lower still",
         [&] {
             red->transform()->SetPosition({0, -0.3f, 0});
         },
         0xffff0000u},
        {"same depth: tree order, the later sibling on top",
         [&] {
             // With all three at y = 0 the axis no longer decides, and the order of creation as
             // siblings does: red, green, blue.
             red->transform()->SetPosition({0, 0, 0});
             green->transform()->SetPosition({0.2f, 0, 0});
             blue->transform()->SetPosition({-0.2f, 0, 0});
         },
         0xff0000ffu},
        {"blue made the first sibling", [&] { blue->transform()->SetAsFirstSibling(); }, 0xff00ff00u},
        {"a new renderer below them all in order", [&] { Square("grey", 0, 0, Color::white, 0); },
         0xff00ff00u},
        {"and above them all",
         [&] { GameObject::Find("grey")->GetComponent<SpriteRenderer>()->SetSortingOrder(9); }, 0xffffffffu},
    };
    for (const auto& s : steps) {
        s.change();
        Step();
        EXPECT_EQ(At(0.05f, 0.05f), s.top) << s.what;
    }
    // Ordinary sort mode: by z, farther first.
    cam->SetTransparencySortMode(TransparencySortMode::Default);
    // Back to the order the other three have, so that depth can decide.
    GameObject::Find("grey")->GetComponent<SpriteRenderer>()->SetSortingOrder(1);
    // The camera stands at z -10, so -1 is nearer to it than the 0 of the others.
    red->transform()->SetPosition({0, 0, -1});
    Step();
    EXPECT_EQ(At(0.05f, 0.05f), 0xffff0000u);
}

TEST_F(RenderSystemTest, DestroyedDisabledAndDeactivatedRenderersLeaveTheLists) {
    SpriteRenderer* a = Square("a", -2, 0, Color::red);
    SpriteRenderer* b = Square("b", 2, 0, Color::blue);
    GameObject* parent = GameObject::Create("Parent");
    SpriteRenderer* c = Square("c", 0, 3, Color::green);
    c->transform()->SetParent(parent->transform());
    Step();
    // Counts renderers, not objects: the bare parent adds nothing.
    EXPECT_EQ(render->lastFrameStats().renderers, 3);
    Object::Destroy(a->gameObject());
    Step();
    EXPECT_EQ(render->lastFrameStats().renderers, 2);
    EXPECT_EQ(At(-2, 0), 0xff000000u);
    // Two ways out of the lists: a component switched off, and an object hidden through its
    // parent. Both are undone further down and must bring the pixels back.
    b->SetEnabled(false);
    parent->SetActive(false);
    Step();
    EXPECT_EQ(render->lastFrameStats().renderers, 0);
    EXPECT_EQ(At(2, 0), 0xff000000u);
    EXPECT_EQ(At(0, 3), 0xff000000u);
    b->SetEnabled(true);
    parent->SetActive(true);
    Step();
    EXPECT_EQ(At(2, 0), 0xff0000ffu);
    EXPECT_EQ(At(0, 3), 0xff00ff00u);
    Object::Destroy(parent);  // its child's renderer goes with it
    // Destroys the component and not the object. With the child of "Parent" gone as well, the
    // count falls to 0.
    Object::Destroy(b);       // a renderer alone, its object stays
    Step();
    EXPECT_EQ(render->lastFrameStats().renderers, 0);
    EXPECT_EQ(At(0, 3), 0xff000000u);
    EXPECT_EQ(At(2, 0), 0xff000000u);
    // Many frames later, new renderers (perhaps at the freed addresses) draw where they are.
    Step(3);
    // Must be drawn from its own state, with nothing taken over from the destroyed renderer that
    // stood at the same place.
    Square("d", 2, 0, Color::green);
    Step();
    EXPECT_EQ(At(2, 0), 0xff00ff00u);
}

TEST_F(RenderSystemTest, AnIdleFrameReusesTheListsAndAMoveUpdatesOnlyWhatMoved) {
    // Ten squares that stand still in every step below, so that a count of 1 later on means they
    // were left alone.
    for (int i = 0; i < 10; ++i)
        Square("s", -4.0f + i, 0, Color::red, i);
    GameObject* parent = GameObject::Create("Parent");
    SpriteRenderer* child = Square("child", 0, 2, Color::blue);
    child->transform()->SetParent(parent->transform());
    Step();
    // The first frame has to build the lists. The second, with nothing changed, must neither
    // rebuild nor sort nor recompute bounds.
    EXPECT_TRUE(render->lastFrameStats().rebuilt);
    Step();
    EXPECT_FALSE(render->lastFrameStats().rebuilt);
    EXPECT_FALSE(render->lastFrameStats().resorted);
    EXPECT_EQ(render->lastFrameStats().boundsUpdated, 0);
    // The parent has no renderer, so the single bounds update is that of its child, now at (1, 2).
    parent->transform()->SetPosition({1, 0, 0});
    Step();
    EXPECT_FALSE(render->lastFrameStats().rebuilt);
    EXPECT_EQ(render->lastFrameStats().boundsUpdated, 1);
    EXPECT_EQ(At(1, 2), 0xff0000ffu);
    camObj->transform()->SetPosition({0.5f, 0, -10});  // the camera moving changes no bounds
    Step();
    EXPECT_EQ(render->lastFrameStats().boundsUpdated, 0);
}

// The land under a board drawn from its kept picture gives the very pixels of drawing it sprite by sprite:
// each frame is drawn both ways and compared, while the land, the camera and what stands on the land
// change, and the picture must have stood in for the land on the frames where nothing under it changed.
TEST_F(RenderSystemTest, TheStillLandDrawsTheSamePixelsFromItsPicture) {
    // Tiles stand 1.3 units apart and are 2 wide, so neighbours overlap by 0.7. Being see-through,
    // they would show a wrong order or a double blend in the pixels.
    std::vector<SpriteRenderer*> land;
    for (int i = 0; i < 6; ++i)
        land.push_back(Square("tile", -3.3f + 1.3f * i, 0.4f * i - 1, {0.2f * i, 1, 0.5f, 0.6f}, -100));
    SpriteRenderer* walker = Square("walker", 0, 0, {1, 0, 0, 0.7f}, 0);
    // Orders below -99 count as still land: the tiles at -100 do, the walker at 0 does not.
    cam->SetStillBelowOrder(-99);
    // Copies the whole 100x100 screen, so the comparison leaves no pixel out.
    auto frame = [this] {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                pixels.push_back(backend.ReadPixel(x, y));
        return pixels;
    };
    struct Change {
        const char* what;
        std::function<void()> make;
        bool fromPicture;  // this frame
    };
    // The rows run one after another on the same scene. A changed tile, camera or background costs
    // one frame without the picture, and the next unchanged frame uses it again.
    const Change changes[] = {
        {"first frame", [] {}, false},
        {"unchanged", [] {}, true},
        {"the walker moves over the land",
         [&] {
             // The walker is drawn over the land and is not part of the picture, so its moves
             // leave the picture valid.
             walker->transform()->SetPosition({0.75f, 0.3f, 0});
         },
         true},
        {"a tile fades",
         [&] {
             land[2]->SetColor({0.4f, 1, 0.5f, 0.3f});
         },
         false},
        {"the land holds again", [] {}, true},
        {"the camera moves a fraction of a pixel",
         [&] {
             camObj->transform()->SetPosition({0.13f, -0.07f, -10});
         },
         false},
        {"the camera holds", [] {}, true},
        {"a tile goes", [&] { land[4]->gameObject()->SetActive(false); }, false},
        {"the background changes", [&] { cam->SetBackgroundColor(Color::blue); }, false},
        {"all holds", [] {}, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        Step();
        EXPECT_EQ(render->lastFrameStats().stillFromPicture, change.fromPicture);
        // Taken before the second drawing below replaces the screen.
        const std::vector<uint32_t> kept = frame();
        // No order is below INT_MIN, so nothing counts as still and each sprite is drawn by
        // itself. DrawFrame() is called without a step, which leaves the scene as it was for the
        // comparison.
        cam->SetStillBelowOrder(INT_MIN);
        render->DrawFrame();
        EXPECT_FALSE(render->lastFrameStats().stillFromPicture);
        EXPECT_EQ(frame(), kept);
        // Put back before the next row. The rows that expect the picture also show that it
        // outlives this drawing without it.
        cam->SetStillBelowOrder(-99);
    }
}

// A frame that would draw what the last one drew draws nothing and leaves its pixels; any change draws.
TEST_F(RenderSystemTest, AnUnchangedFrameKeepsItsPixelsAndAChangeIsDrawn) {
    SpriteRenderer* a = Square("a", -2, 0, Color::red);
    Square("b", 2, 0, {0, 0, 1, 0.5f});
    struct Frame {
        const char* what;
        std::function<void()> make;
        bool kept;
        // The pixel at world (-2, 0), where the square starts out, not where it has moved to.
        uint32_t atA;
    };
    const Frame frames[] = {
        {"first", [] {}, false, 0xffff0000u},
        {"the same", [] {}, true, 0xffff0000u},
        {"a turns green", [&] { a->SetColor(Color::green); }, false, 0xff00ff00u},
        {"the same again", [] {}, true, 0xff00ff00u},
        {"a moves away",
         [&] {
             // Covers x -5..-3 and y 3..5 now, so its old place must show the background again.
             a->transform()->SetPosition({-4, 4, 0});
         },
         false, 0xff000000u},
        {"the camera follows",
         [&] {
             // World (-2, 0) is still in view, near the lower edge, so it can be read as before.
             camObj->transform()->SetPosition({-2, 4, -10});
         },
         false, 0xff000000u},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        f.make();
        Step();
        // A kept frame makes no draw calls at all, and its pixels must still read as in the frame
        // before.
        EXPECT_EQ(render->lastFrameStats().frameKept, f.kept);
        EXPECT_EQ(render->lastDrawCalls() == 0, f.kept);
        EXPECT_EQ(At(-2, 0), f.atA);
    }
    EXPECT_EQ(At(-4, 4), 0xff00ff00u);
}

// Drawn again only where the draws reaching the screen changed, each frame has the pixels of the same frame
// drawn whole: the same changes run once with the kept screen and once drawing every frame whole.
TEST_F(RenderSystemTest, AFrameDrawnAgainInPartsHasThePixelsOfTheFrameDrawnWhole) {
    // How much of the frame is expected to be painted: none, some or all of its pixels.
    enum Drawn { Kept, InParts, Whole };
    struct Change {
        const char* what;
        // Is given the sprites because each run creates its own; a captured pointer would belong
        // to one run only.
        std::function<void(std::vector<SpriteRenderer*>&)> make;
        Drawn drawn;  // with the kept screen
    };
    const Change changes[] = {
        {"first", [](auto&) {}, Whole},
        {"unchanged", [](auto&) {}, Kept},
        {"a small one moves",
         [](auto& s) {
             s[3]->transform()->SetPosition({2.3f, -2.1f, 0});
         },
         InParts},
        {"one under others changes colour",
         [](auto& s) {
             // This square lies under "b", which is see-through, so the part drawn again must
             // blend "b" over the new colour too.
             s[0]->SetColor({0, 1, 0, 0.5f});
         },
         InParts},
        {"one goes half off the screen",
         [](auto& s) {
             // Covers 3.6..5.6 across, past the edge at 5, so the area to redraw has to be cut to
             // the screen.
             s[1]->transform()->SetPosition({4.6f, 4.4f, 0});
         },
         InParts},
        {"order changes", [](auto& s) { s[0]->SetSortingOrder(5); }, InParts},
        {"one is turned", [](auto& s) { s[2]->transform()->SetRotation(30); }, Whole},
        {"the turned one holds", [](auto&) {}, Kept},
        {"another moves far from it",
         [](auto& s) {
             // The turned square is still in the scene, but far from this move, so the frame can
             // be drawn in parts again.
             s[3]->transform()->SetPosition({-4, -4, 0});
         },
         InParts},
    };
    // Plays all changes on a new set of four squares and returns the screen after each one. Called
    // once with frames kept and once without; index i belongs to changes[i] in both results.
    auto run = [&](bool keep) {
        render->painter().SetKeepsFrames(keep);
        std::vector<SpriteRenderer*> sprites = {
            Square("a", -1, 0, {1, 0, 0, 0.6f}), Square("b", 0, 0.5f, {0, 0, 1, 0.5f}, 1),
            Square("c", 2, 2, Color::white, 2), Square("d", 3, -3, {1, 1, 0, 0.8f}, 3)};
        // Leaves a square 0.8 units wide, whose moves touch only a small part of the screen.
        sprites[3]->transform()->SetLocalScale({0.4f, 0.4f, 1});
        std::vector<std::vector<uint32_t>> frames;
        for (const Change& change : changes) {
            SCOPED_TRACE(change.what);
            change.make(sprites);
            Step();
            const long pixels = render->painter().lastFramePixels();
            // The expected kind holds only while frames are kept; the other run is there for its
            // pixels. 100 * 100 painted pixels mean a whole frame, and a partial one lies strictly
            // between that and zero.
            if (keep) {
                EXPECT_EQ(change.drawn == Kept, render->lastFrameStats().frameKept);
                EXPECT_EQ(change.drawn == Whole, pixels == 100 * 100);
                EXPECT_EQ(change.drawn == InParts, pixels > 0 && pixels < 100 * 100);
            }
            std::vector<uint32_t> pixelsNow;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x)
                    pixelsNow.push_back(backend.ReadPixel(x, y));
            frames.push_back(pixelsNow);
        }
        // Clears the scene, and the step after it carries the removal out, so the second run
        // starts from an empty world like the first.
        for (SpriteRenderer* sr : sprites)
            Object::Destroy(sr->gameObject());
        Step();
        return frames;
    };
    const auto kept = run(true);
    const auto whole = run(false);
    ASSERT_EQ(kept.size(), whole.size());
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_TRUE(kept[i] == whole[i]) << changes[i].what;
}

}  // namespace
