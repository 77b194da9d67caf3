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

struct RenderSystem::State {
    enum class Kind : uint8_t { Sprite, Particles };
    struct Item {
        Kind kind;
        Component* component;
        Canvas* canvas;  // the nearest canvas on or above the object; none: the world
        int seq;         // tree order
        int particleOrder;
        bool changed;
    };
    // Draw order key: order up, depth down (farther first), sprites before particles, then tree order.
    struct Entry {
        int order;
        float depth;
        int rank;
        int seq;
        int item;
    };
    struct Pass {
        Camera* camera = nullptr;  // none: the overlay pass
        TransparencySortMode mode = TransparencySortMode::Default;
        Vector3 axis;
        std::vector<Entry> entries;
        bool built = false;
        bool used = false;
    };

    std::vector<Item> items;
    std::vector<int> particleItems;
    std::vector<Camera*> treeCameras, cameras;
    std::vector<Canvas*> treeCanvases, canvases;
    std::vector<Entry> passCanvases;  // item: index into canvases
    std::vector<Pass> passes;
    uint64_t structure = 0;
    uint64_t stamp = 0;
    bool anyChanged = false;
};

namespace {

using State = RenderSystem::State;

bool EntryLess(const State::Entry& a, const State::Entry& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.seq < b.seq;
}

float SortDepth(TransparencySortMode mode, Vector3 axis, Vector3 pos) {
    if (mode == TransparencySortMode::CustomAxis) return pos.x * axis.x + pos.y * axis.y + pos.z * axis.z;
    return pos.z;
}

// Sorts a nearly sorted range in place without allocating; true when anything moved.
template <class T, class Less>
bool InsertionSort(std::vector<T>& v, Less less) {
    bool moved = false;
    for (size_t i = 1; i < v.size(); ++i) {
        if (!less(v[i], v[i - 1])) continue;
        T x = v[i];
        size_t j = i;
        // Far moves search the sorted prefix instead of stepping through it.
        auto at = std::upper_bound(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), x, less);
        j = static_cast<size_t>(at - v.begin());
        std::move_backward(v.begin() + static_cast<std::ptrdiff_t>(j),
                           v.begin() + static_cast<std::ptrdiff_t>(i),
                           v.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        v[j] = x;
        moved = true;
    }
    return moved;
}

void UpdateBounds(SpriteRenderer& sr) {
    SpriteRenderer::DrawCache& c = sr.drawCache();
    Transform* t = sr.transform();
    c.stamp = Transform::LastChangeStamp();
    c.position = t->position();
    c.scale = t->lossyScale();
    c.rotation = t->rotation();
    const Sprite* sprite = sr.sprite().get();
    if (!sprite) {
        c.minX = c.minY = 1;
        c.maxX = c.maxY = -1;
        return;
    }
    float w = sprite->worldWidth() * c.scale.x * (sr.flipX() ? -1.0f : 1.0f);
    float h = sprite->worldHeight() * c.scale.y * (sr.flipY() ? -1.0f : 1.0f);
    float x0 = -sprite->pivotX() * w, x1 = x0 + w;
    float y0 = -sprite->pivotY() * h, y1 = y0 + h;
    float cs = 1, sn = 0;
    if (c.rotation != 0) {
        float r = c.rotation * Mathf::Deg2Rad;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    const float xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    c.minX = c.minY = 1e30f;
    c.maxX = c.maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        float x = xs[i] * cs - ys[i] * sn, y = xs[i] * sn + ys[i] * cs;
        c.minX = std::min(c.minX, x);
        c.maxX = std::max(c.maxX, x);
        c.minY = std::min(c.minY, y);
        c.maxY = std::max(c.maxY, y);
    }
    c.minX += c.position.x;
    c.maxX += c.position.x;
    c.minY += c.position.y;
    c.maxY += c.position.y;
}

void Walk(State& st, GameObject* go, Canvas* canvas) {
    if (go->IsDestroyed() || !go->activeInHierarchy()) return;
    Canvas* above = canvas;
    int count = go->componentCount();
    for (int i = 0; i < count; ++i) {
        Component* c = go->GetComponentAt(i);
        if (c->IsDestroyed()) continue;
        if (auto* cv = dynamic_cast<Canvas*>(c)) {
            if (!above) st.treeCanvases.push_back(cv);
            if (canvas == above) canvas = cv;
        }
    }
    for (int i = 0; i < count; ++i) {
        Component* c = go->GetComponentAt(i);
        if (c->IsDestroyed() || !c->enabled()) continue;
        if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) {
            st.items.push_back({State::Kind::Sprite, sr, canvas, static_cast<int>(st.items.size()), 0, true});
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
            if (canvas) continue;  // particles draw in the world only
            st.particleItems.push_back(static_cast<int>(st.items.size()));
            st.items.push_back({State::Kind::Particles, ps, nullptr, static_cast<int>(st.items.size()),
                                ps->sortingOrder, true});
        } else if (auto* cam = dynamic_cast<Camera*>(c)) {
            st.treeCameras.push_back(cam);
        }
    }
    for (int i = 0; i < go->childCount(); ++i)
        Walk(st, go->GetChild(i), canvas);
}

void WalkScene(State& st, Scene* scene) {
    if (!scene) return;
    for (GameObject* root : scene->GetRootGameObjects())
        Walk(st, root, nullptr);
}

bool IsOverlay(const Canvas& c) {
    return !c.isWorldSpace() &&
           (c.renderMode() == RenderMode::ScreenSpaceOverlay || c.worldCamera() == nullptr);
}

// Camera canvases and world-space canvases draw in their camera's pass.
bool DrawnByCamera(const Canvas& c, const Camera* cam) {
    return cam && c.renderMode() != RenderMode::ScreenSpaceOverlay && c.worldCamera() == cam;
}

// Where a canvas, or a sprite inside it, sorts by depth in its pass: a world-space canvas among the world's
// sprites, a camera canvas in front of depth 0.
float CanvasItemDepth(const Canvas& c, const State::Pass& pass, Vector3 pos) {
    return c.isWorldSpace() ? SortDepth(pass.mode, pass.axis, pos) : 0.0f;
}

State::Entry KeyOf(const State& st, const State::Pass& pass, int index) {
    const State::Item& it = st.items[static_cast<size_t>(index)];
    if (it.kind == State::Kind::Particles) {
        auto* ps = static_cast<ParticleSystem*>(it.component);
        return {ps->sortingOrder, SortDepth(pass.mode, pass.axis, ps->transform()->position()), 1, it.seq,
                index};
    }
    auto* sr = static_cast<SpriteRenderer*>(it.component);
    Vector3 pos = sr->drawCache().position;
    float depth = it.canvas ? CanvasItemDepth(*it.canvas, pass, pos) : SortDepth(pass.mode, pass.axis, pos);
    return {sr->sortingOrder(), depth, 0, it.seq, index};
}

void PreparePass(State& st, State::Pass& pass, RenderSystem::FrameStats& stats) {
    pass.used = true;
    if (pass.camera) {
        if (pass.mode != pass.camera->transparencySortMode() ||
            pass.axis != pass.camera->transparencySortAxis())
            pass.built = false;
        pass.mode = pass.camera->transparencySortMode();
        pass.axis = pass.camera->transparencySortAxis();
    }
    if (!pass.built) {
        pass.entries.clear();
        for (size_t i = 0; i < st.items.size(); ++i) {
            const State::Item& it = st.items[i];
            // The overlay pass draws only sprites inside canvases.
            if (!pass.camera && !it.canvas) continue;
            pass.entries.push_back(KeyOf(st, pass, static_cast<int>(i)));
        }
        std::sort(pass.entries.begin(), pass.entries.end(), EntryLess);
        pass.built = true;
        stats.resorted = true;
        return;
    }
    if (!st.anyChanged) return;
    for (State::Entry& e : pass.entries)
        if (st.items[static_cast<size_t>(e.item)].changed) e = KeyOf(st, pass, e.item);
    if (InsertionSort(pass.entries, EntryLess)) stats.resorted = true;
}

State::Pass& PassFor(State& st, Camera* camera) {
    for (State::Pass& p : st.passes)
        if (p.camera == camera) return p;
    st.passes.emplace_back();
    st.passes.back().camera = camera;
    return st.passes.back();
}

void DrawWorldSprite(Painter& painter, const Camera& cam, SpriteRenderer& sr, int screenH) {
    const Sprite& sprite = *sr.sprite();
    const SpriteRenderer::DrawCache& c = sr.drawCache();
    float u = cam.unitsPerPixel();
    float w = sprite.worldWidth() * c.scale.x / u * (sr.flipX() ? -1.0f : 1.0f);
    float h = sprite.worldHeight() * c.scale.y / u * (sr.flipY() ? -1.0f : 1.0f);
    Vector3 sp = cam.WorldToScreenPoint(c.position);
    float px = sp.x, py = static_cast<float>(screenH) - sp.y;
    float pivX = sprite.pivotX() * w, pivY = (1.0f - sprite.pivotY()) * h;
    painter.DrawSprite(sprite, {px - pivX, py - pivY, w, h}, c.rotation, pivX, pivY, false, false,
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
    int count = obj->componentCount();
    RectMask2D* mask = nullptr;
    for (int i = 0; i < count; ++i) {
        Component* c = obj->GetComponentAt(i);
        if (c->IsDestroyed()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
            if (g->enabled()) alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
        } else if (auto* m = dynamic_cast<RectMask2D*>(c); m && !mask) {
            mask = m;
        }
    }
    if (alpha <= 0) return;
    bool clipped = false;
    if (mask && mask->enabled()) {
        if (RectTransform* rt = obj->GetComponent<RectTransform>()) {
            painter.PushClip(CanvasRectToWindow(canvas, rt->CanvasRect(), screenH));
            clipped = true;
        }
    }
    for (int i = 0; i < count; ++i) {
        Component* c = obj->GetComponentAt(i);
        if (c->IsDestroyed()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c); g && g->enabled()) g->Draw(painter, canvas, alpha);
    }
    for (int i = 0; i < obj->childCount(); ++i)
        DrawCanvasTree(painter, canvas, obj->GetChild(i), alpha, screenH);
    if (clipped) painter.PopClip();
}

// The canvases a pass draws, keyed like its entries (after sprites and particles of the same order and
// depth, then in canvas order).
void GatherPassCanvases(State& st, const State::Pass& pass) {
    st.passCanvases.clear();
    for (size_t i = 0; i < st.canvases.size(); ++i) {
        const Canvas& c = *st.canvases[i];
        bool mine = pass.camera
                        ? DrawnByCamera(c, pass.camera) && pass.camera->SeesLayer(c.gameObject()->layer())
                        : IsOverlay(c);
        if (!mine) continue;
        int index = static_cast<int>(i);
        st.passCanvases.push_back(
            {c.sortingOrder(), CanvasItemDepth(c, pass, c.transform()->position()), 2, index, index});
    }
    InsertionSort(st.passCanvases, EntryLess);
}

int64_t SortingKeyOf(const GameObject& go) {
    SpriteRenderer* sr = go.GetComponentInChildren<SpriteRenderer>();
    return sr ? sr->sortingOrder() : 0;
}

}  // namespace

RenderSystem::RenderSystem(World& world, Backend& backend)
    : world_(world),
      backend_(backend),
      painter_(std::make_unique<Painter>(backend.Renderer())),
      state_(std::make_unique<State>()) {
    token_ = world_.AddStageCallback(FrameStage::Render, [this] { DrawFrame(); });
    Physics2D::SetSortingKeyProvider(SortingKeyOf);
}

RenderSystem::~RenderSystem() {
    world_.RemoveStageCallback(token_);
    Physics2D::SetSortingKeyProvider(nullptr);
}

void RenderSystem::Refresh() {
    State& st = *state_;
    uint64_t structure = GameObject::StructureVersion();
    uint64_t stamp = Transform::LastChangeStamp();
    st.anyChanged = false;
    if (structure != st.structure) {
        st.items.clear();
        st.particleItems.clear();
        st.treeCameras.clear();
        st.treeCanvases.clear();
        for (Scene* s : SceneManager::GetLoadedScenes())
            WalkScene(st, s);
        WalkScene(st, SceneManager::dontDestroyOnLoadScene());
        // Passes of cameras that are gone go too; the others are built again.
        st.passes.erase(std::remove_if(st.passes.begin(), st.passes.end(),
                                       [&st](const State::Pass& p) {
                                           return p.camera &&
                                                  std::find(st.treeCameras.begin(), st.treeCameras.end(),
                                                            p.camera) == st.treeCameras.end();
                                       }),
                        st.passes.end());
        for (State::Pass& p : st.passes)
            p.built = false;
        st.structure = structure;
        stats_.rebuilt = true;
        for (State::Item& it : st.items) {
            if (it.kind != State::Kind::Sprite) continue;
            auto* sr = static_cast<SpriteRenderer*>(it.component);
            const auto& c = sr->drawCache();
            it.changed =
                c.stamp == 0 || std::max(sr->changeStamp(), sr->transform()->WorldChangeStamp()) > c.stamp;
            if (it.changed) {
                UpdateBounds(*sr);
                ++stats_.boundsUpdated;
            }
        }
        st.anyChanged = true;
    } else if (stamp != st.stamp) {
        for (State::Item& it : st.items) {
            if (it.kind != State::Kind::Sprite) continue;
            auto* sr = static_cast<SpriteRenderer*>(it.component);
            const auto& c = sr->drawCache();
            it.changed = std::max(sr->changeStamp(), sr->transform()->WorldChangeStamp()) > c.stamp;
            if (it.changed) {
                UpdateBounds(*sr);
                ++stats_.boundsUpdated;
                st.anyChanged = true;
            }
        }
    }
    // Particle systems keep their order in a plain field: look at them every frame.
    for (int index : st.particleItems) {
        State::Item& it = st.items[static_cast<size_t>(index)];
        auto* ps = static_cast<ParticleSystem*>(it.component);
        if (ps->sortingOrder != it.particleOrder || ps->transform()->WorldChangeStamp() > st.stamp) {
            it.particleOrder = ps->sortingOrder;
            it.changed = true;
            st.anyChanged = true;
        }
    }
    st.stamp = stamp;
    stats_.renderers = static_cast<int>(st.items.size());
}

void RenderSystem::PrepareCameras() {
    State& st = *state_;
    st.cameras.clear();
    for (Camera* c : st.treeCameras)
        if (c->isActiveAndEnabled()) st.cameras.push_back(c);
    InsertionSort(st.cameras, [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    // Camera canvases by camera depth, then overlays; each group by sorting order.
    st.canvases.clear();
    for (Canvas* c : st.treeCanvases)
        if (c->isVisible()) st.canvases.push_back(c);
    auto group = [](const Canvas* c) {
        return c->renderMode() != RenderMode::ScreenSpaceOverlay && c->worldCamera() ? 0 : 1;
    };
    InsertionSort(st.canvases, [&group](const Canvas* a, const Canvas* b) {
        int ga = group(a), gb = group(b);
        if (ga != gb) return ga < gb;
        float da = ga == 0 ? a->worldCamera()->depth() : 0.0f,
              db = gb == 0 ? b->worldCamera()->depth() : 0.0f;
        if (da != db) return da < db;
        return a->sortingOrder() < b->sortingOrder();
    });
}

void RenderSystem::DrawFrame() {
    Painter& painter = *painter_;
    painter.ResetStats();
    stats_ = {};
    int screenW = backend_.Width(), screenH = backend_.Height();
    Refresh();
    PrepareCameras();
    State& st = *state_;
    for (State::Pass& p : st.passes)
        p.used = false;

    Color clear = st.cameras.empty() ? Color::black : st.cameras.front()->backgroundColor();
    painter.Clear(ToRgba8({clear.r, clear.g, clear.b, 1}));

    bool first = true;
    for (Camera* cam : st.cameras) {
        if (!first && cam->clearsBackground()) painter.Clear(ToRgba8(cam->backgroundColor()));
        first = false;
        State::Pass& pass = PassFor(st, cam);
        PreparePass(st, pass, stats_);

        // The camera's view in world units, a little wider so that rounding never drops an edge.
        Vector3 cp = cam->transform()->position();
        float u = cam->unitsPerPixel();
        float halfW = (static_cast<float>(screenW) * 0.5f + 2) * u;
        float halfH = (static_cast<float>(screenH) * 0.5f + 2) * u;
        float viewMinX = cp.x - halfW, viewMaxX = cp.x + halfW, viewMinY = cp.y - halfH,
              viewMaxY = cp.y + halfH;

        GatherPassCanvases(st, pass);
        size_t nextCanvas = 0;
        auto drawCanvasesBefore = [&](const State::Entry* e) {
            for (; nextCanvas < st.passCanvases.size(); ++nextCanvas) {
                const State::Entry& ce = st.passCanvases[nextCanvas];
                if (e && !EntryLess(ce, *e)) break;
                Canvas* c = st.canvases[static_cast<size_t>(ce.item)];
                DrawCanvasTree(painter, *c, c->gameObject(), 1.0f, screenH);
            }
        };
        for (const State::Entry& e : pass.entries) {
            const State::Item& it = st.items[static_cast<size_t>(e.item)];
            if (it.kind == State::Kind::Particles) {
                auto* ps = static_cast<ParticleSystem*>(it.component);
                if (ps->particles().empty() || !cam->SeesLayer(ps->gameObject()->layer())) continue;
                drawCanvasesBefore(&e);
                DrawParticles(painter, *cam, *ps, screenH);
                continue;
            }
            auto* sr = static_cast<SpriteRenderer*>(it.component);
            if (!sr->sprite()) continue;
            if (!it.canvas) {
                const SpriteRenderer::DrawCache& c = sr->drawCache();
                if (c.maxX < viewMinX || c.minX > viewMaxX || c.maxY < viewMinY || c.minY > viewMaxY) {
                    ++stats_.culled;
                    continue;
                }
                if (!cam->SeesLayer(sr->gameObject()->layer())) continue;
                drawCanvasesBefore(&e);
                DrawWorldSprite(painter, *cam, *sr, screenH);
                continue;
            }
            if (!cam->SeesLayer(sr->gameObject()->layer())) continue;
            const Canvas* c = it.canvas;
            if (!c->isVisible() || !DrawnByCamera(*c, cam)) continue;
            drawCanvasesBefore(&e);
            DrawCanvasSprite(painter, *c, *sr, screenH);
        }
        drawCanvasesBefore(nullptr);
    }

    // Overlay canvases and the sprites inside them.
    State::Pass& overlay = PassFor(st, nullptr);
    PreparePass(st, overlay, stats_);
    GatherPassCanvases(st, overlay);
    size_t nextCanvas = 0;
    auto drawOverlaysBefore = [&](const State::Entry* e) {
        for (; nextCanvas < st.passCanvases.size(); ++nextCanvas) {
            const State::Entry& ce = st.passCanvases[nextCanvas];
            if (e && !EntryLess(ce, *e)) break;
            Canvas* c = st.canvases[static_cast<size_t>(ce.item)];
            DrawCanvasTree(painter, *c, c->gameObject(), 1.0f, screenH);
        }
    };
    for (const State::Entry& e : overlay.entries) {
        const State::Item& it = st.items[static_cast<size_t>(e.item)];
        auto* sr = static_cast<SpriteRenderer*>(it.component);
        const Canvas* c = it.canvas;
        if (!sr->sprite() || !c->isVisible() || !IsOverlay(*c)) continue;
        drawOverlaysBefore(&e);
        DrawCanvasSprite(painter, *c, *sr, screenH);
    }
    drawOverlaysBefore(nullptr);

    // A pass not drawn this frame missed the changes: it is built again when its camera returns.
    for (State::Pass& p : st.passes)
        if (!p.used) p.built = false;
    if (st.anyChanged)
        for (State::Item& it : st.items)
            it.changed = false;

    if (overlay_) overlay_(painter);
    lastDrawCalls_ = painter.drawCalls();
    TextRaster::Instance().EndFrame();
    Texture::EndFrame();
}

}  // namespace engine
