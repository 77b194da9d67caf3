#include <gtest/gtest.h>

#include <memory>

#include "engine/WorldFixture.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

constexpr uint32_t kBlack = 0xff000000u, kRed = 0xffff0000u, kGrey = 0xff808080u, kBlue = 0xff0000ffu,
                   kGreen = 0xff00ff00u;
const Color kGreyColour{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};

// What a board does with a press: the UI's presses are left alone, the others hit the colliders.
class BoardProbe : public Component {
  public:
    int boardHits = 0, uiPresses = 0;

  protected:
    void Update() override {
        if (!Input::GetMouseButtonDown(0)) return;
        if (EventSystem* es = EventSystem::current(); es && es->pressBeganOnUi()) {
            ++uiPresses;
            return;
        }
        Vector3 m = Input::mousePosition();
        Vector3 w = Camera::main()->ScreenToWorldPoint(m);
        Physics2D::SyncTransforms();
        if (Physics2D::OverlapPoint({w.x, w.y})) ++boardHits;
    }
};

// A 100x100 headless frame; the board camera starts at (0, 0) with size 5 (10 pixels per world unit).
// Canvases in the world are scaled by 0.1: ten canvas units are one world unit.
class WorldSpaceCanvasTest : public engine::testing::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ASSERT_TRUE(backend.Open(100, 100));
        Input::SetScreenSize(100, 100);
        render = std::make_unique<RenderSystem>(world(), backend);
        events = std::make_unique<EventSystem>(world());
        camObj = GameObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform()->SetPosition({0, 0, -10});
        cam = camObj->AddComponent<Camera>();
        cam->SetOrthographicSize(5);
        cam->SetBackgroundColor(Color::black);
        white = Texture::Solid(10, 10, 0xffffffffu, "white");
    }
    void TearDown() override {
        events.reset();
        render.reset();
        WorldFixture::TearDown();
    }

    std::shared_ptr<Sprite> WhiteSprite(float pixelsPerUnit = 100) {
        return std::make_shared<Sprite>("white", white, 0, 0, 10, 10, 0.5f, 0.5f, pixelsPerUnit);
    }
    Canvas* WorldCanvas(const char* name, Vector3 at, Vector2 size, int order = 0) {
        GameObject* go = GameObject::Create(name);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::WorldSpace);
        canvas->SetSortingOrder(order);
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
        go->GetComponent<RectTransform>()->SetSizeDelta(size);
        return canvas;
    }
    // A child spanning its parent.
    RectTransform* Stretched(const char* name, Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
        return rt;
    }
    // Heal-gauge shape: a grey back and a red bar filled from the left, 20 x 6 canvas units (2 x 0.6 world).
    Image* Gauge(Vector3 at, float fill, int order = 0) {
        Canvas* canvas = WorldCanvas("Gauge", at, {20, 6}, order);
        Stretched("Back", canvas->transform())->gameObject()->AddComponent<Image>()->SetColor(kGreyColour);
        auto* bar = Stretched("Bar", canvas->transform())->gameObject()->AddComponent<Image>();
        bar->SetSprite(WhiteSprite());
        bar->SetColor(Color::red);
        bar->SetType(Image::Type::Filled);
        bar->SetFillAmount(fill);
        return bar;
    }
    SpriteRenderer* Square(const char* name, Vector3 at, Color c, int order) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(WhiteSprite(5));  // 2 x 2 world units
        sr->SetColor(c);
        sr->SetSortingOrder(order);
        return sr;
    }
    Vector2 ScreenOf(float x, float y) const {
        Vector3 s = cam->WorldToScreenPoint({x, y, 0});
        return {s.x, s.y};
    }
    uint32_t At(float x, float y) const {
        Vector2 s = ScreenOf(x, y);
        return backend.ReadPixel(static_cast<int>(s.x), 100 - 1 - static_cast<int>(s.y));
    }
    void TapWorld(float x, float y) {
        Vector2 s = ScreenOf(x, y);
        Vector2 window = Input::ScreenToWindow(s);
        Input::InjectPointerDown(window);
        Step();
        Input::InjectPointerUp(window);
        Step();
    }
    int Count(uint32_t colour, int x0 = 0, int y0 = 0, int x1 = 100, int y1 = 100) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += backend.ReadPixel(x, y) == colour;
        return n;
    }

    HeadlessBackend backend;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<EventSystem> events;
    GameObject* camObj = nullptr;
    Camera* cam = nullptr;
    std::shared_ptr<Texture> white;
};

TEST_F(WorldSpaceCanvasTest, AGaugeStaysOnItsWorldPositionWhileTheCameraPansAndZooms) {
    Gauge({2, 1, 0}, 0.5f);
    struct Case {
        Vector2 camera;
        float size;
    };
    const Case cases[] = {{{0, 0}, 5}, {{1.5f, 0.5f}, 5}, {{1, 0.5f}, 2.5f}, {{2, 1}, 10}, {{-1, -2}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.camera.x << "," << c.camera.y << " size " << c.size);
        camObj->transform()->SetPosition({c.camera.x, c.camera.y, -10});
        cam->SetOrthographicSize(c.size);
        Step();
        EXPECT_EQ(At(1.5f, 1), kRed) << "the filled left half";
        EXPECT_EQ(At(2.5f, 1), kGrey) << "the empty right half";
        EXPECT_EQ(At(0.7f, 1), kBlack) << "left of the gauge";
        EXPECT_EQ(At(2, 1.5f), kBlack) << "above the gauge";
        // Its size on screen follows the zoom: 2 x 0.6 world units.
        float ppu = 50 / c.size;
        int expected = static_cast<int>(2 * ppu) * static_cast<int>(0.6f * ppu);
        EXPECT_NEAR(Count(kRed) + Count(kGrey), expected, 2 * ppu + 0.6f * ppu + 2);
    }
}

TEST_F(WorldSpaceCanvasTest, SliderFillAndTextWorkInTheWorld) {
    Canvas* canvas = WorldCanvas("AreaUnlock", {-2, -2, 0}, {40, 8});
    auto* slider = canvas->gameObject()->AddComponent<Slider>();
    RectTransform* fill = Stretched("Fill", canvas->transform());
    fill->gameObject()->AddComponent<Image>()->SetColor(Color::blue);
    slider->SetFillRect(fill);
    slider->SetValue(0.25f);  // the bar is 4 world units wide: the first unit is filled
    Canvas* label = WorldCanvas("Timer", {2, 2, 0}, {40, 20});
    auto* text = Stretched("Text", label->transform())->gameObject()->AddComponent<Text>();
    text->SetText("88");
    text->SetFontSize(12);
    text->SetColor(Color::green);
    text->SetAlignment(TextAnchor::MiddleCenter);
    Step();
    EXPECT_EQ(At(-3.5f, -2), kBlue);
    EXPECT_EQ(At(-2.5f, -2), kBlack);
    slider->SetValue(1);
    Step();
    EXPECT_EQ(At(-0.5f, -2), kBlue);

    // The text: lit inside its box (world x 0..4, y 1..3), nowhere else; four times the pixels at twice the
    // zoom.
    auto lit = [&](int& outside) {
        int n = 0;
        outside = 0;
        Vector2 a = ScreenOf(0, 1), b = ScreenOf(4, 3);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                uint32_t p = backend.ReadPixel(x, y);
                if (((p >> 8) & 0xff) < 128 || ((p >> 16) & 0xff) > 64) continue;
                ++n;
                float sy = 100 - 1 - y;
                outside += x < a.x - 1 || x > b.x + 1 || sy < a.y - 1 || sy > b.y + 1;
            }
        return n;
    };
    int outside = 0;
    int far = lit(outside);
    EXPECT_GT(far, 10);
    EXPECT_EQ(outside, 0);
    camObj->transform()->SetPosition({2, 2, -10});
    cam->SetOrthographicSize(2.5f);
    Step();
    int near = lit(outside);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(near, far * 3);
    EXPECT_LT(near, far * 5);
}

TEST_F(WorldSpaceCanvasTest, SortsWithTheBoardAndScreenSpaceDrawsOverIt) {
    struct Case {
        const char* what;
        int spriteOrder;
        float spriteZ;
        uint32_t seen;
    };
    // The gauge has sorting order 5 and stands at z 0.
    const Case cases[] = {
        {"a tile below", 0, 0, kRed},
        {"a dragon above", 10, 0, kGreen},
        {"same order, sprite farther", 5, 3, kRed},
        {"same order, sprite nearer", 5, -3, kGreen},
    };
    Gauge({0, 0, 0}, 1, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRenderer* sr = Square("Sprite", {0, 0, c.spriteZ}, Color::green, c.spriteOrder);
        Step();
        EXPECT_EQ(At(0, 0), c.seen);
        Object::Destroy(sr->gameObject());
        Step();
    }
    // A screen-space panel draws over the world-space gauge whatever the sorting orders.
    GameObject* hud = GameObject::Create("HUD");
    hud->AddComponent<Canvas>()->SetReferenceResolution({100, 100});
    GameObject* panel = GameObject::Create("Panel", hud->transform());
    panel->AddComponent<Image>()->SetColor(Color::blue);
    panel->GetComponent<RectTransform>()->SetSizeDelta({4, 4});
    Step();
    EXPECT_EQ(backend.ReadPixel(50, 50), kBlue);
    EXPECT_EQ(At(0.6f, 0), kRed);
}

TEST_F(WorldSpaceCanvasTest, DrawnByItsOwnCameraAndHiddenWithIt) {
    Image* bar = Gauge({0, 0, 0}, 1);
    Canvas* canvas = bar->GetComponentInParent<Canvas>();
    Step();
    EXPECT_EQ(At(0, 0), kRed);
    // With the main camera off there is no camera to draw it through.
    cam->SetEnabled(false);
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetPosition({3, 0, -10});
    auto* second = other->AddComponent<Camera>();
    second->SetOrthographicSize(5);
    second->SetBackgroundColor(Color::black);
    Step();
    EXPECT_EQ(Count(kRed), 0);
    // Bound to the second camera it is drawn by it, 3 units left of the centre.
    canvas->SetWorldCamera(second);
    EXPECT_EQ(canvas->renderMode(), RenderMode::WorldSpace);
    Step();
    EXPECT_EQ(backend.ReadPixel(20, 50), kRed);
    EXPECT_EQ(backend.ReadPixel(50, 50), kBlack);
}

TEST_F(WorldSpaceCanvasTest, TheCanvasLayerDecidesWhichCamerasSeeIt) {
    // The board camera leaves out the UI layer; UI builders put a canvas's children on it.
    cam->SetCullingMask(~LayerMask::GetMask("UI"));
    Image* bar = Gauge({0, 0, 0}, 1);
    bar->gameObject()->SetLayer(LayerMask::NameToLayer("UI"));
    GameObject* canvasObj = bar->GetComponentInParent<Canvas>()->gameObject();
    Step();
    EXPECT_EQ(At(0, 0), kRed);
    canvasObj->SetLayer(LayerMask::NameToLayer("UI"));
    Step();
    EXPECT_EQ(Count(kRed) + Count(kGrey), 0);
}

TEST_F(WorldSpaceCanvasTest, AButtonInTheWorldIsTappedAheadOfTheBoardAndBehindScreenSpaceUi) {
    Canvas* canvas = WorldCanvas("AreaUnlockButton", {2, 1, 0}, {20, 10}, 100);
    GameObject* buttonObj = Stretched("Unlock", canvas->transform())->gameObject();
    buttonObj->AddComponent<Image>()->SetColor(Color::red);
    int clicks = 0;
    buttonObj->AddComponent<Button>()->onClick().Add([&] { ++clicks; });
    // A board object below the button, larger than it.
    GameObject* object = GameObject::Create("CampObject");
    object->SetTag("CampObject");
    object->transform()->SetPosition({2, 1, 0});
    object->AddComponent<BoxCollider2D>(Vector2{4, 4});
    auto* board = GameObject::Create("Board")->AddComponent<BoardProbe>();
    Step();

    TapWorld(2, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(board->boardHits, 0);
    EXPECT_EQ(board->uiPresses, 1);
    TapWorld(3.5f, 1);  // on the object, beside the button
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(board->boardHits, 1);

    // The button moves on screen with the camera and is hit where it is drawn.
    camObj->transform()->SetPosition({2, 1, -10});
    cam->SetOrthographicSize(2.5f);
    Step();
    Input::InjectPointerDown({50, 50});
    Step();
    Input::InjectPointerUp({50, 50});
    Step();
    EXPECT_EQ(clicks, 2);
    TapWorld(2.9f, 1.4f);  // inside its corner at this zoom
    EXPECT_EQ(clicks, 3);
    TapWorld(3.1f, 1);  // just outside
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(board->boardHits, 2);

    // A screen-space panel over it takes the press, though the world canvas sorts higher.
    GameObject* hud = GameObject::Create("HUD");
    hud->AddComponent<Canvas>()->SetReferenceResolution({100, 100});
    GameObject* panel = GameObject::Create("Panel", hud->transform());
    panel->AddComponent<Image>()->SetColor(Color::blue);
    panel->GetComponent<RectTransform>()->SetSizeDelta({20, 20});
    Step();
    TapWorld(2, 1);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(board->boardHits, 2);
    EXPECT_EQ(board->uiPresses, 4);
    // Through a gap in the HUD the world button takes it again.
    panel->GetComponent<Image>()->SetRaycastTarget(false);
    TapWorld(2, 1);
    EXPECT_EQ(clicks, 4);
}

}  // namespace
