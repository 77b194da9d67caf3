#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRaster.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

namespace {

struct DrawItem {
    enum class Kind { Sprite, Particles, Canvas } kind;
    Component* component;
    Canvas* canvas;  // the canvas a sprite lives in, or the canvas itself
    int order;
    float depth;  // larger: farther, drawn first
    int seq;
};

struct Gathered {
    std::vector<SpriteRenderer*> sprites;
    std::vector<ParticleSystem*> particles;
};

void Gather(Scene* scene, Gathered& g) {
    if (!scene) return;
    for (GameObject* root : scene->GetRootGameObjects()) {
        for (SpriteRenderer* s : root->GetComponentsInChildren<SpriteRenderer>())
            if (s->enabled() && s->sprite()) g.sprites.push_back(s);
        for (ParticleSystem* p : root->GetComponentsInChildren<ParticleSystem>())
            if (p->enabled() && !p->particles().empty()) g.particles.push_back(p);
    }
}

float SortDepth(const Camera* cam, Vector3 pos) {
    if (cam && cam->transparencySortMode() == TransparencySortMode::CustomAxis) {
        Vector3 a = cam->transparencySortAxis();
        return pos.x * a.x + pos.y * a.y + pos.z * a.z;
    }
    return pos.z;
}

void DrawWorldSprite(Painter& painter, const Camera& cam, SpriteRenderer& sr, int screenH, int screenW) {
    const Sprite& sprite = *sr.sprite();
    Transform* t = sr.transform();
    Vector3 scale = t->lossyScale();
    float u = cam.unitsPerPixel();
    float w = sprite.worldWidth() * scale.x / u * (sr.flipX() ? -1.0f : 1.0f);
    float h = sprite.worldHeight() * scale.y / u * (sr.flipY() ? -1.0f : 1.0f);
    Vector3 sp = cam.WorldToScreenPoint(t->position());
    float px = sp.x, py = static_cast<float>(screenH) - sp.y;
    float radius = std::fabs(w) + std::fabs(h);
    if (px + radius < 0 || py + radius < 0 || px - radius > screenW || py - radius > screenH) return;
    float pivX = sprite.pivotX() * w, pivY = (1.0f - sprite.pivotY()) * h;
    painter.DrawSprite(sprite, {px - pivX, py - pivY, w, h}, t->rotation(), pivX, pivY, false, false,
                       ToRgba8(sr.color()), sr.greyTint());
}

void DrawCanvasSprite(Painter& painter, const Canvas& canvas, SpriteRenderer& sr, int screenH) {
    const Sprite& sprite = *sr.sprite();
    Transform* t = sr.transform();
    Transform* ct = canvas.transform();
    Vector3 p = ct->InverseTransformPoint(t->position());
    Vector3 s = t->lossyScale(), cs = ct->lossyScale();
    float k = canvas.scaleFactor();
    float w = sprite.worldWidth() * (cs.x != 0 ? s.x / cs.x : 0) * k * (sr.flipX() ? -1.0f : 1.0f);
    float h = sprite.worldHeight() * (cs.y != 0 ? s.y / cs.y : 0) * k * (sr.flipY() ? -1.0f : 1.0f);
    Vector2 sp = canvas.CanvasToScreen({p.x, p.y});
    float px = sp.x, py = static_cast<float>(screenH) - sp.y;
    float pivX = sprite.pivotX() * w, pivY = (1.0f - sprite.pivotY()) * h;
    float alpha = CanvasGroup::AlphaOf(sr.gameObject());
    painter.DrawSprite(sprite, {px - pivX, py - pivY, w, h}, t->rotation() - ct->rotation(), pivX, pivY,
                       false, false, ToRgba8(sr.color(), alpha), sr.greyTint());
}

void DrawParticles(Painter& painter, const Camera& cam, ParticleSystem& ps, int screenH) {
    float u = cam.unitsPerPixel();
    float size = ps.startSize / u;
    for (const auto& p : ps.particles()) {
        Vector3 sp = cam.WorldToScreenPoint({p.position.x, p.position.y, 0});
        float life = 1.0f - p.age / p.lifetime;
        painter.FillRect({sp.x - size * 0.5f, screenH - sp.y - size * 0.5f, size, size},
                         ToRgba8(ps.startColor, std::clamp(life, 0.0f, 1.0f)));
    }
}

void DrawCanvasTree(Painter& painter, const Canvas& canvas, GameObject* obj, float alpha, int screenH) {
    if (!obj->activeInHierarchy() || obj->IsDestroying()) return;
    for (CanvasGroup* g : obj->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
    }
    if (alpha <= 0) return;
    bool clipped = false;
    if (RectMask2D* mask = obj->GetComponent<RectMask2D>(); mask && mask->enabled()) {
        if (RectTransform* rt = obj->GetComponent<RectTransform>()) {
            painter.PushClip(CanvasRectToWindow(canvas, rt->CanvasRect(), screenH));
            clipped = true;
        }
    }
    for (Graphic* g : obj->GetComponents<Graphic>())
        if (g->enabled()) g->Draw(painter, canvas, alpha);
    for (int i = 0; i < obj->childCount(); ++i)
        DrawCanvasTree(painter, canvas, obj->GetChild(i), alpha, screenH);
    if (clipped) painter.PopClip();
}

void RunPass(Painter& painter, const Camera* cam, std::vector<DrawItem>& items, int screenW, int screenH) {
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.seq < b.seq;
    });
    for (const DrawItem& it : items) {
        switch (it.kind) {
            case DrawItem::Kind::Sprite: {
                auto* sr = static_cast<SpriteRenderer*>(it.component);
                if (it.canvas)
                    DrawCanvasSprite(painter, *it.canvas, *sr, screenH);
                else if (cam)
                    DrawWorldSprite(painter, *cam, *sr, screenH, screenW);
                break;
            }
            case DrawItem::Kind::Particles:
                if (cam) DrawParticles(painter, *cam, *static_cast<ParticleSystem*>(it.component), screenH);
                break;
            case DrawItem::Kind::Canvas:
                DrawCanvasTree(painter, *it.canvas, it.canvas->gameObject(), 1.0f, screenH);
                break;
        }
    }
}

// Camera canvases and world-space canvases draw in their camera's pass; a world-space canvas and the sprites
// in it sort among the world's sprites by depth.
bool DrawnByCamera(const Canvas& c, const Camera* cam) {
    return cam && c.renderMode() != RenderMode::ScreenSpaceOverlay && c.worldCamera() == cam;
}
float CanvasItemDepth(const Canvas& c, const Camera* cam, Vector3 pos) {
    return c.isWorldSpace() ? SortDepth(cam, pos) : 0.0f;
}

int64_t SortingKeyOf(const GameObject& go) {
    SpriteRenderer* sr = go.GetComponentInChildren<SpriteRenderer>();
    return sr ? sr->sortingOrder() : 0;
}

}  // namespace

RenderSystem::RenderSystem(World& world, Backend& backend)
    : world_(world), backend_(backend), painter_(std::make_unique<Painter>(backend.Renderer())) {
    token_ = world_.AddStageCallback(FrameStage::Render, [this] { DrawFrame(); });
    Physics2D::SetSortingKeyProvider(SortingKeyOf);
}

RenderSystem::~RenderSystem() {
    world_.RemoveStageCallback(token_);
    Physics2D::SetSortingKeyProvider(nullptr);
}

void RenderSystem::DrawFrame() {
    Painter& painter = *painter_;
    painter.ResetStats();
    int screenW = backend_.Width(), screenH = backend_.Height();

    Gathered g;
    for (Scene* s : SceneManager::GetLoadedScenes())
        Gather(s, g);
    Gather(SceneManager::dontDestroyOnLoadScene(), g);
    std::vector<Camera*> cameras = Camera::allCameras();
    std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();

    // Which canvas each sprite belongs to (none: the world).
    std::vector<Canvas*> spriteCanvas(g.sprites.size(), nullptr);
    for (size_t i = 0; i < g.sprites.size(); ++i)
        spriteCanvas[i] = g.sprites[i]->GetComponentInParent<Canvas>();

    Color clear = cameras.empty() ? Color::black : cameras.front()->backgroundColor();
    painter.Clear(ToRgba8({clear.r, clear.g, clear.b, 1}));

    std::vector<DrawItem> items;
    bool first = true;
    for (Camera* cam : cameras) {
        if (!first && cam->clearsBackground()) painter.Clear(ToRgba8(cam->backgroundColor()));
        first = false;
        items.clear();
        int seq = 0;
        for (size_t i = 0; i < g.sprites.size(); ++i) {
            SpriteRenderer* sr = g.sprites[i];
            Canvas* c = spriteCanvas[i];
            if (!cam->SeesLayer(sr->gameObject()->layer())) continue;
            if (c && !(c->isVisible() && DrawnByCamera(*c, cam))) continue;
            Vector3 pos = sr->transform()->position();
            items.push_back({DrawItem::Kind::Sprite, sr, c, sr->sortingOrder(),
                             c ? CanvasItemDepth(*c, cam, pos) : SortDepth(cam, pos), seq++});
        }
        for (ParticleSystem* ps : g.particles)
            if (cam->SeesLayer(ps->gameObject()->layer()) && !ps->GetComponentInParent<Canvas>())
                items.push_back({DrawItem::Kind::Particles, ps, nullptr, ps->sortingOrder,
                                 SortDepth(cam, ps->transform()->position()), seq++});
        for (Canvas* c : canvases)
            if (DrawnByCamera(*c, cam) && cam->SeesLayer(c->gameObject()->layer()))
                items.push_back({DrawItem::Kind::Canvas, c, c, c->sortingOrder(),
                                 CanvasItemDepth(*c, cam, c->transform()->position()), seq++});
        RunPass(painter, cam, items, screenW, screenH);
    }

    // Overlay canvases and the sprites inside them.
    items.clear();
    int seq = 0;
    auto isOverlay = [](const Canvas* c) {
        return !c->isWorldSpace() &&
               (c->renderMode() == RenderMode::ScreenSpaceOverlay || c->worldCamera() == nullptr);
    };
    for (size_t i = 0; i < g.sprites.size(); ++i) {
        Canvas* c = spriteCanvas[i];
        if (c && c->isVisible() && isOverlay(c))
            items.push_back(
                {DrawItem::Kind::Sprite, g.sprites[i], c, g.sprites[i]->sortingOrder(), 0.0f, seq++});
    }
    for (Canvas* c : canvases)
        if (isOverlay(c)) items.push_back({DrawItem::Kind::Canvas, c, c, c->sortingOrder(), 0.0f, seq++});
    RunPass(painter, nullptr, items, screenW, screenH);

    if (overlay_) overlay_(painter);
    lastDrawCalls_ = painter.drawCalls();
    TextRaster::Instance().EndFrame();
    Texture::EndFrame();
}

}  // namespace engine
