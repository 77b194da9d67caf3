/*
 * Builds a small scene wholly in code, with no art files. Register stores the Build function under
 * the scene's name, and nothing is created until the scene manager runs it. Build first draws
 * three white shapes into SDL surfaces, then places tinted world sprites under a camera and lays
 * out texts and a button on a canvas. The sprites are shared, so one diamond serves all the tiles
 * and one circle both creatures. The only later activity here is the click listener, which logs,
 * shows a toast and rewrites the button's caption.
 */
#include "StartScene.h"

#include <SDL.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/services/Services.h"
#include "engine/services/ToastService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/InterfaceTexts.h"

namespace tessaline {

namespace {

using namespace engine;

// Selects the distance formula in MakeSprite; a new shape needs its own case there, or d stays 0
// and the sprite comes out fully transparent.
enum class Shape { Circle, Diamond, RoundedBox };

// White placeholder art with soft edges; renderers colour it.
std::shared_ptr<Sprite> MakeSprite(const char* name, Shape shape, int w, int h, float pixelsPerUnit) {
    // The format fixes the layout that the pixel packing below relies on: alpha in the top byte,
    // then red, green and blue.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y) {
        // The pitch is counted in bytes and may exceed w * 4, so the row is found through a byte
        // pointer before the cast to pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // Samples at pixel centres and maps both axes to -1..1, so the shape fills the surface
            // whatever its proportions.
            float u = (x + 0.5f) / w * 2 - 1, v = (y + 0.5f) / h * 2 - 1;
            float d = 0;  // signed distance in half-sizes, inside < 0
            switch (shape) {
                case Shape::Circle:
                    d = std::sqrt(u * u + v * v) - 1;
                    break;
                case Shape::Diamond:
                    d = std::fabs(u) + std::fabs(v) - 1;
                    break;
                case Shape::RoundedBox: {
                    float r = 0.35f;
                    // The radius is in half-heights, so the horizontal part is scaled by w / h to
                    // keep corners round. For the 256 x 96 button the corner starts at |u| = 1 -
                    // 0.35 * 96 / 256 = 0.869, and the remaining 0.131 times 2.667 is 0.35 again.
                    float qx = std::max(std::fabs(u) - (1 - r * h / w), 0.0f) * w / h,
                          qy = std::max(std::fabs(v) - (1 - r), 0.0f);
                    d = std::sqrt(qx * qx + qy * qy) - r;
                    break;
                }
            }
            // Turns the distance into pixels of the shorter side, which gives a fade about one
            // pixel wide just inside the outline. With 96 x 96 the factor is 48, so a pixel is
            // opaque from d = -1/48 inwards and transparent from d = 0 outwards.
            float edge = std::clamp(-d * std::min(w, h) * 0.5f, 0.0f, 1.0f);
            float shade = 1.0f - 0.25f * std::clamp((v + 1) * 0.5f, 0.0f, 1.0f);  // lighter on top
            // Equal red, green and blue keep the art neutral for tinting: about 255 at the top
            // edge, 191 at the bottom.
            auto c = static_cast<uint32_t>(std::lround(255 * shade));
            row[x] = (static_cast<uint32_t>(std::lround(edge * 255)) << 24) | (c << 16) | (c << 8) | c;
        }
    }
    auto texture = Texture::FromSurface(s, name);
    return std::make_shared<Sprite>(name, texture, 0, 0, w, h, 0.5f, 0.5f, pixelsPerUnit);
}

GameObject* SpriteObject(const char* name, const std::shared_ptr<Sprite>& sprite, Vector3 pos, Color color,
                         int order) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->SetColor(color);
    sr->SetSortingOrder(order);
    return go;
}

Text* Label(const char* name, Transform* parent, const std::string& text, int size, Vector2 pos, Vector2 box,
            Color color) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(LayerMask::NameToLayer("UI"));
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(TextAnchor::MiddleCenter);
    // The button's caption covers the whole button, so as a raycast target it could take the
    // pointer in the button's place.
    t->SetRaycastTarget(false);
    auto* rt = t->rectTransform();
    rt->SetSizeDelta(box);
    rt->SetAnchoredPosition(pos);
    return t;
}

void Build(Scene&) {
    auto tile = MakeSprite("tile", Shape::Diamond, 128, 64, 100);
    auto ball = MakeSprite("creature", Shape::Circle, 96, 96, 100);
    auto box = MakeSprite("button", Shape::RoundedBox, 256, 96, 100);

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographicSize(4);
    cam->SetBackgroundColor({0.16f, 0.36f, 0.42f, 1});

    // A small island of tiles, a creature on it and a grey (dead) one beside it.
    GameObject* island = GameObject::Create("Island");
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            // Lays the grid out as diamonds. A 128 x 64 tile at 100 pixels per unit is 1.28 x 0.64
            // units, so steps of half that size make neighbours meet edge to edge. The middle tile
            // (2, 2) lands at (0, -0.6), and tile (4, 0) at (2.56, -0.6).
            float x = (i - j) * 0.64f, y = (i + j - 4) * 0.32f - 0.6f;
            GameObject* t = SpriteObject("Tile", tile, {x, y, 0}, {0.55f, 0.8f, 0.45f, 1}, 0);
            t->transform()->SetParent(island->transform());
        }
    SpriteObject("Creature", ball, {0, -0.4f, 0}, {1, 0.62f, 0.3f, 1}, 2);
    GameObject* dead = SpriteObject("Sleeper", ball, {1.2f, -1.0f, 0}, {0.4f, 0.7f, 1, 1}, 2);
    auto* deadRenderer = dead->GetComponent<SpriteRenderer>();
    MaterialPropertyBlock block;
    // Read, edit, write back: the edits are made to a local block and reach the renderer only
    // through SetPropertyBlock.
    deadRenderer->GetPropertyBlock(block);
    block.SetFloat("_BnWAmount", 1);
    block.SetFloat("_GreyFactorR", 0.22f);
    block.SetFloat("_GreyFactorG", 0.45f);
    block.SetFloat("_GreyFactorB", 0.15f);
    deadRenderer->SetPropertyBlock(block);

    GameObject* canvasObj = GameObject::Create("Canvas");
    canvasObj->SetLayer(LayerMask::NameToLayer("UI"));
    canvasObj->AddComponent<Canvas>();
    Transform* ct = canvasObj->transform();
    Label("Title", ct, "Tessaline", 96, {0, 420}, {700, 140}, Color::white);
    Label("Welcome", ct, InterfaceTexts::Get("Welcome to Tessaline"), 44, {0, 320}, {700, 80},
          {1, 0.95f, 0.8f, 1});

    GameObject* play = GameObject::Create("Play", ct);
    play->SetLayer(LayerMask::NameToLayer("UI"));
    auto* image = play->AddComponent<Image>();
    image->SetSprite(box);
    image->SetColor({0.98f, 0.76f, 0.2f, 1});
    image->rectTransform()->SetSizeDelta({320, 120});
    image->rectTransform()->SetAnchoredPosition({0, -420});
    auto* button = play->AddComponent<Button>();
    Ref<Text> caption = Label("Label", play->transform(), InterfaceTexts::Get("Play"), 48, {0, 0}, {320, 120},
                              {0.25f, 0.15f, 0.05f, 1});
    int clicks = 0;
    // The lambda is mutable because it counts in its own copy of clicks; the local variable stays
    // 0. The caption is held as a Ref and checked on each click, since the text may be gone by
    // then. It is rebuilt from the base word, so it reads "x1", then "x2", without piling up.
    button->onClick().Add([caption, clicks]() mutable {
        ++clicks;
        Log::Info("[Start] Play clicked");
        Services::Toast().Show(InterfaceTexts::Get("Coming soon"));
        if (Text* t = caption.Get()) t->SetText(InterfaceTexts::Get("Play") + " x" + std::to_string(clicks));
    });
}

}  // namespace

// Has to run before the scene is asked for by name.
void StartScene::Register() {
    SceneManager::RegisterScene(kName, Build);
}

}  // namespace tessaline
