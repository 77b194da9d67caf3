/*
 * Draws a frame at the render stage: Refresh, PrepareCameras, a pass for each active camera by
 * depth, then the overlay pass. The scene tree is walked again only when its structure version
 * moves; otherwise changed items get new bounds, buckets and sort keys in place. Each pass keeps
 * its own sorted list, and culling collects ranks in that list, so sorting plain integers restores
 * the draw order. Canvases are merged in by the same kind of key. Buckets, entries and ranks refer
 * to items by index, so a new walk invalidates them all.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <unordered_map>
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
#include "engine/render/StillLayer.h"
#include "engine/render/TextRaster.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

// What is kept between frames. The scratch lists are cleared rather than replaced, so a steady
// frame reuses their memory.
struct RenderSystem::State {
    enum class Kind : uint8_t { Sprite, Particles };
    // An item is named everywhere by its index in items. home and slot let it leave its bucket
    // without a search, and changed keeps it from being handled twice in one frame.
    struct Item {
        Kind kind;
        Component* component;
        Canvas* canvas;  // the nearest canvas on or above the object; none: the world
        int seq;         // tree order
        int particleOrder;
        bool changed;
        bool polled = false;  // shares its transform with another renderer: looked at every frame
        int home = kNoHome;   // world sprites: the bucket holding it, or kLarge
        int slot = -1;        // its place there
    };
    static constexpr int kNoHome = -1, kLarge = -2;
    // Draw order key: order up, depth down (farther first), sprites before particles, then tree order.
    struct Entry {
        int order;
        float depth;
        // 0 for sprites, 1 for particles, 2 for canvases; it decides between equal order and
        // depth.
        int rank;
        int seq;
        int item;
    };
    // The draw order of one camera, or of the overlay, carried from frame to frame. rankOf is the
    // inverse of entries and has to be made again whenever entries move.
    struct Pass {
        Camera* camera = nullptr;  // none: the overlay pass
        TransparencySortMode mode = TransparencySortMode::Default;
        Vector3 axis;
        std::vector<Entry> entries;
        std::vector<int> rankOf;  // item -> its place in entries, -1 when not in this pass
        bool built = false;
        bool used = false;
    };

    std::vector<Item> items;
    std::vector<int> particleItems;
    std::vector<Camera*> treeCameras, cameras;
    std::vector<Canvas*> treeCanvases, canvases;
    std::vector<Entry> passCanvases;  // item: index into canvases
    std::vector<Pass> passes;
    // The structure version that items was built from.
    uint64_t structure = 0;
    // The newest transform stamp at the last Refresh; particle systems are compared with it.
    uint64_t stamp = 0;
    bool anyChanged = false;
    bool rebuilt = false;

    // World sprites by the grid bucket of their centre; those larger than a bucket apart. A camera pass
    // looks only at the buckets its view overlaps.
    std::unordered_map<int64_t, int> bucketOf;
    std::vector<std::vector<int>> buckets;
    std::vector<int> large;
    // How many items sit in buckets and large together, so the culled count needs no loop.
    int placed = 0;
    std::vector<int> unbounded;  // sprites inside canvases and particle systems: every pass looks at them
    // A transform has one watch tag and can name only one item, so renderers that share a
    // transform are checked here instead.
    std::vector<int> polled;
    std::vector<int> changedItems;
    std::vector<Transform*> watched;
    // Ranks in the current pass's entries, not item indices.
    std::vector<int> candidates;
    StillLayer still;
};

namespace {

using State = RenderSystem::State;

constexpr float kBucketSize = 2.0f;  // world units

// by goes through uint32_t so that a negative row stays in the low half: bx 1, by -1 gives
// 0x00000001FFFFFFFF. Sign extension would overwrite the column.
int64_t BucketKey(int bx, int by) {
    return (static_cast<int64_t>(bx) << 32) ^ static_cast<int64_t>(static_cast<uint32_t>(by));
}

// Floor, not truncation: -0.5 belongs to bucket -1, while truncating would put it in bucket 0 with
// the positive side. The clamp keeps the cast within int.
int BucketIndex(float v) {
    return static_cast<int>(std::floor(std::clamp(v / kBucketSize, -1e9f, 1e9f)));
}

// Removes by moving the bucket's last index into the freed slot, so the order within a bucket
// means nothing. When the item is itself the last, the slot written to it is reset just below. It
// uses home and slot, not the bounds, so it still works after the bounds have changed.
void Unplace(State& st, int index) {
    State::Item& it = st.items[static_cast<size_t>(index)];
    if (it.home == State::kNoHome) return;
    std::vector<int>& from = it.home == State::kLarge ? st.large : st.buckets[static_cast<size_t>(it.home)];
    const int last = from.back();
    from[static_cast<size_t>(it.slot)] = last;
    st.items[static_cast<size_t>(last)].slot = it.slot;
    from.pop_back();
    it.home = State::kNoHome;
    it.slot = -1;
    --st.placed;
}

// A world sprite with a sprite goes into the bucket of its centre, or among the large ones.
void Place(State& st, int index) {
    State::Item& it = st.items[static_cast<size_t>(index)];
    if (it.kind != State::Kind::Sprite || it.canvas) return;
    auto* sr = static_cast<SpriteRenderer*>(it.component);
    if (!sr->sprite()) return;
    // Reads the cached box, so UpdateBounds has to run first.
    const SpriteRenderer::DrawCache& c = sr->drawCache();
    std::vector<int>* into = nullptr;
    // The last test is negated so that NaN or reversed bounds also go to the large list instead of
    // yielding a meaningless bucket.
    if (c.maxX - c.minX > kBucketSize || c.maxY - c.minY > kBucketSize || !(c.maxX >= c.minX)) {
        it.home = State::kLarge;
        into = &st.large;
    } else {
        const int64_t key =
            BucketKey(BucketIndex((c.minX + c.maxX) * 0.5f), BucketIndex((c.minY + c.maxY) * 0.5f));
        // The new key takes the index that the emplace_back below fills, so the two must stay
        // together. A bucket that empties remains until the next walk.
        auto [at, fresh] = st.bucketOf.try_emplace(key, static_cast<int>(st.buckets.size()));
        if (fresh) st.buckets.emplace_back();
        it.home = at->second;
        into = &st.buckets[static_cast<size_t>(it.home)];
    }
    it.slot = static_cast<int>(into->size());
    into->push_back(index);
    ++st.placed;
}

// Inverts entries: with three items and entries naming items 2 and 0, rankOf becomes 1, -1, 0.
void IndexRanks(State::Pass& pass, size_t items) {
    pass.rankOf.assign(items, -1);
    for (size_t r = 0; r < pass.entries.size(); ++r)
        pass.rankOf[static_cast<size_t>(pass.entries[r].item)] = static_cast<int>(r);
}

// seq is unique among a pass's items, so no two of them compare equal and std::sort gives the same
// order every time. Without it, overlapping sprites with equal keys could swap places between
// rebuilds.
bool EntryLess(const State::Entry& a, const State::Entry& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.seq < b.seq;
}

// For a custom axis the depth is the position projected on it: with axis (0, 1, 0) a sprite at y 3
// is deeper than one at y 1 and is drawn first.
float SortDepth(TransparencySortMode mode, Vector3 axis, Vector3 pos) {
    if (mode == TransparencySortMode::CustomAxis) return pos.x * axis.x + pos.y * axis.y + pos.z * axis.z;
    return pos.z;
}

// Sorts a nearly sorted range in place without allocating; true when anything moved.
template <class T, class Less>
bool InsertionSort(std::vector<T>& v, Less less) {
    bool moved = false;
    for (size_t i = 1; i < v.size(); ++i) {
        // An element already in place costs one comparison, so an unchanged list is a single cheap
        // pass.
        if (!less(v[i], v[i - 1])) continue;
        T x = v[i];
        size_t j = i;
        // Far moves search the sorted prefix instead of stepping through it.
        auto at = std::upper_bound(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), x, less);
        // upper_bound lands after equal elements, which keeps the sort stable: cameras of equal
        // depth stay in tree order.
        j = static_cast<size_t>(at - v.begin());
        std::move_backward(v.begin() + static_cast<std::ptrdiff_t>(j),
                           v.begin() + static_cast<std::ptrdiff_t>(i),
                           v.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        v[j] = x;
        moved = true;
    }
    return moved;
}

// Caches the world box around the sprite's four corners, turned about its pivot, together with the
// transform values the later steps read. Culling, bucket placement and sort keys all rely on it.
void UpdateBounds(SpriteRenderer& sr) {
    SpriteRenderer::DrawCache& c = sr.drawCache();
    Transform* t = sr.transform();
    // The global latest stamp, not this transform's own: StaleSprite looks for changes with a
    // higher one.
    c.stamp = Transform::LastChangeStamp();
    c.position = t->position();
    c.scale = t->lossyScale();
    c.rotation = t->rotation();
    const Sprite* sprite = sr.sprite().get();
    if (!sprite) {
        // A reversed box stands for nothing to draw; Place returns before reading it.
        c.minX = c.minY = 1;
        c.maxX = c.maxY = -1;
        return;
    }
    // A flip is a negative size, which mirrors the sprite about its pivot. Width 2 with pivot 0.25
    // spans -0.5 to 1.5; flipped, x0 is 0.5 and x1 is -1.5. The min and max below put the ends in
    // order.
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
    // The position is added after the turn, because the corners were measured from the pivot.
    c.minX += c.position.x;
    c.maxX += c.position.x;
    c.minY += c.position.y;
    c.maxY += c.position.y;
}

// Collects renderers, cameras and canvases depth first, a parent before its children, so an item's
// index is also its tree order. An inactive object cuts off its whole subtree.
void Walk(State& st, GameObject* go, Canvas* canvas) {
    if (go->IsDestroyed() || !go->activeInHierarchy()) return;
    Canvas* above = canvas;
    int count = go->componentCount();
    // Canvases are found before anything else, so a sprite listed ahead of a canvas on the same
    // object still belongs to it. Disabled ones are taken too, as visibility is asked every frame
    // in PrepareCameras.
    for (int i = 0; i < count; ++i) {
        Component* c = go->GetComponentAt(i);
        if (c->IsDestroyed()) continue;
        if (auto* cv = dynamic_cast<Canvas*>(c)) {
            // Only canvases with none above them are listed, since DrawCanvasTree reaches the
            // nested ones through their parents.
            if (!above) st.treeCanvases.push_back(cv);
            // The first canvas on the object becomes the one for its sprites and children; later
            // ones no longer match above.
            if (canvas == above) canvas = cv;
        }
    }
    for (int i = 0; i < count; ++i) {
        Component* c = go->GetComponentAt(i);
        // For sprites and particles the enabled flag is read only here, so a toggle shows once the
        // tree is walked again.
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

// A screen-space canvas that has no camera falls back to the overlay pass. This test and
// DrawnByCamera exclude each other, so no canvas is drawn in both kinds of pass.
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

// Sprites use the position cached by UpdateBounds, which must be current; particle systems have no
// cache and read their transform directly.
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

// Brings a pass's order up to date, either by collecting and sorting everything or by patching the
// keys of changed items and repairing the order.
void PreparePass(State& st, State::Pass& pass, RenderSystem::FrameStats& stats) {
    pass.used = true;
    if (pass.camera) {
        // Mode and axis enter the depth of many entries at once, so patching single keys would not
        // do.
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
        IndexRanks(pass, st.items.size());
        pass.built = true;
        stats.resorted = true;
        return;
    }
    if (!st.anyChanged) return;
    // The old ranks still hold here because nothing has moved yet. All keys are replaced before
    // sorting starts; moving entries in between would make the remaining ranks point at the wrong
    // ones.
    for (int index : st.changedItems) {
        const int r = pass.rankOf[static_cast<size_t>(index)];
        if (r >= 0) pass.entries[static_cast<size_t>(r)] = KeyOf(st, pass, index);
    }
    if (InsertionSort(pass.entries, EntryLess)) {
        stats.resorted = true;
        IndexRanks(pass, st.items.size());
    }
}

// A null camera names the overlay pass. Adding a pass may move the others in memory, so a
// reference from an earlier call must not be used after this one.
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
    // The sprite's pivot counts from the bottom and the painter's from the top: pivotY 0.25 on a
    // height of 100 lies 75 pixels down. Flips are already in the signs of w and h, so the flip
    // flags below stay false.
    float pivX = sprite.pivotX() * w, pivY = (1.0f - sprite.pivotY()) * h;
    painter.DrawSprite(sprite, {px - pivX, py - pivY, w, h}, c.rotation, pivX, pivY, false, false,
                       ToRgba8(sr.color()), sr.greyTint());
}

// Measures the sprite relative to its canvas: position in the canvas's own space, scale as a ratio
// and rotation as a difference. The canvas's scale factor and CanvasToScreen then give pixels.
void DrawCanvasSprite(Painter& painter, const Canvas& canvas, SpriteRenderer& sr, int screenH) {
    const Sprite& sprite = *sr.sprite();
    Transform* t = sr.transform();
    Transform* ct = canvas.transform();
    Vector3 p = ct->InverseTransformPoint(t->position());
    Vector3 s = t->lossyScale(), cs = ct->lossyScale();
    float k = canvas.scaleFactor();
    // A canvas scaled to zero gives a size of zero instead of a division by zero.
    float w = sprite.worldWidth() * (cs.x != 0 ? s.x / cs.x : 0) * k * (sr.flipX() ? -1.0f : 1.0f);
    float h = sprite.worldHeight() * (cs.y != 0 ? s.y / cs.y : 0) * k * (sr.flipY() ? -1.0f : 1.0f);
    Vector2 sp = canvas.CanvasToScreen({p.x, p.y});
    float px = sp.x, py = static_cast<float>(screenH) - sp.y;
    float pivX = sprite.pivotX() * w, pivY = (1.0f - sprite.pivotY()) * h;
    // Sprites are drawn outside DrawCanvasTree, so the alpha it passes down never reaches them and
    // the groups are asked here.
    float alpha = CanvasGroup::AlphaOf(sr.gameObject());
    painter.DrawSprite(sprite, {px - pivX, py - pivY, w, h}, t->rotation() - ct->rotation(), pivX, pivY,
                       false, false, ToRgba8(sr.color(), alpha), sr.greyTint());
}

// Draws each particle as a square centred on its position. The size stays constant while alpha
// falls in a straight line: at a quarter of its lifetime a particle has 0.75.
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

// Draws an object's graphics and then its children, so children cover their parents. Alpha and
// clipping gathered on the way down apply to the whole subtree.
void DrawCanvasTree(Painter& painter, const Canvas& canvas, GameObject* obj, float alpha, int screenH) {
    if (!obj->activeInHierarchy() || obj->IsDestroying()) return;
    int count = obj->componentCount();
    RectMask2D* mask = nullptr;
    // Groups and the mask are read before any graphic is drawn, because they apply to the whole
    // object wherever they stand in the component list.
    for (int i = 0; i < count; ++i) {
        Component* c = obj->GetComponentAt(i);
        if (c->IsDestroyed()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
            // A group of 0.5 under a parent at 0.5 gives 0.25, or 0.5 when it ignores its parents.
            if (g->enabled()) alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
        } else if (auto* m = dynamic_cast<RectMask2D*>(c); m && !mask) {
            mask = m;
        }
    }
    // Returns before a clip is pushed, so pushes and pops stay paired.
    if (alpha <= 0) return;
    bool clipped = false;
    if (mask && mask->enabled()) {
        if (RectTransform* rt = obj->GetComponent<RectTransform>()) {
            painter.PushClip(CanvasRectToWindow(canvas, rt->CanvasRect(), screenH));
            // Remembers that a clip was really pushed; a mask without a RectTransform pushes none,
            // and an unmatched pop would upset the clips of the parents.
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
    // The list is scratch space shared by all passes, filled again for each. Both seq and item
    // hold the index in canvases, so ties follow the order set by PrepareCameras.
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

// Objects with no sprite renderer on them or below count as order 0.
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
    // The callback captures this, so it has to be removed before the object goes.
    world_.RemoveStageCallback(token_);
    Physics2D::SetSortingKeyProvider(nullptr);
}

namespace {

// Records a changed item once per frame and brings its bounds and bucket up to date. The flag
// stays set until the end of DrawFrame, so a second report returns at once and changedItems holds
// no duplicates.
void MarkChanged(State& st, int index, RenderSystem::FrameStats& stats) {
    State::Item& it = st.items[static_cast<size_t>(index)];
    if (it.changed) return;
    it.changed = true;
    st.anyChanged = true;
    st.changedItems.push_back(index);
    // Particle systems have no cached box or bucket; only their sort key changes.
    if (it.kind != State::Kind::Sprite) return;
    UpdateBounds(*static_cast<SpriteRenderer*>(it.component));
    ++stats.boundsUpdated;
    // The new bucket follows from the new bounds, so Place has to come after UpdateBounds.
    Unplace(st, index);
    Place(st, index);
}

// A stamp of 0 means the cache was never filled. Otherwise a newer change to the renderer or to
// its transform's world values makes it stale.
bool StaleSprite(const SpriteRenderer& sr) {
    const auto& c = sr.drawCache();
    return c.stamp == 0 || std::max(sr.changeStamp(), sr.transform()->WorldChangeStamp()) > c.stamp;
}

}  // namespace

// Brings items up to date with the scene. A new structure version means a complete walk; otherwise
// only reported transforms, polled sprites and particle systems are looked at.
void RenderSystem::Refresh() {
    State& st = *state_;
    uint64_t structure = GameObject::StructureVersion();
    st.anyChanged = false;
    st.rebuilt = false;
    st.changedItems.clear();
    // Only the branch without a walk uses this list; a walk tests every sprite itself.
    Transform::TakeWatchedChanges(st.watched);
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
                                           // The camera may no longer exist, so its pointer is
                                           // only compared, never followed. The overlay pass has
                                           // none and always stays.
                                           return p.camera &&
                                                  std::find(st.treeCameras.begin(), st.treeCameras.end(),
                                                            p.camera) == st.treeCameras.end();
                                       }),
                        st.passes.end());
        // The walk numbers the items anew, so old entries and ranks would name the wrong ones.
        for (State::Pass& p : st.passes)
            p.built = false;
        st.structure = structure;
        st.rebuilt = true;
        stats_.rebuilt = true;
        st.bucketOf.clear();
        st.buckets.clear();
        st.large.clear();
        st.unbounded.clear();
        st.polled.clear();
        st.placed = 0;
        for (size_t i = 0; i < st.items.size(); ++i) {
            State::Item& it = st.items[i];
            const int index = static_cast<int>(i);
            if (it.kind != State::Kind::Sprite || it.canvas) st.unbounded.push_back(index);
            if (it.kind != State::Kind::Sprite) continue;
            auto* sr = static_cast<SpriteRenderer*>(it.component);
            // Each sprite's transform reports its own changes, but for one shared by two renderers.
            Transform* t = sr->transform();
            // A tag is an item index plus one, and it may be left from an earlier walk. It counts
            // as shared only if it names an earlier item with this very transform: a leftover 5
            // met at index 3 fails the range test and is replaced by 4.
            const uint32_t tag = t->watchTag();
            if (tag != 0 && tag - 1 < i && st.items[tag - 1].component->transform() == t) {
                // The first holder must be polled as well, but is added only once however many
                // renderers share the transform.
                if (!st.items[tag - 1].polled) {
                    st.items[tag - 1].polled = true;
                    st.polled.push_back(static_cast<int>(tag - 1));
                }
                it.polled = true;
                st.polled.push_back(index);
            } else {
                t->SetWatchTag(static_cast<uint32_t>(i + 1));
            }
            // Bounds live in the renderer and outlast a walk, so only stale ones are worked out
            // again.
            it.changed = StaleSprite(*sr);
            if (it.changed) {
                UpdateBounds(*sr);
                ++stats_.boundsUpdated;
            }
            Place(st, index);
        }
        st.anyChanged = true;
    } else {
        for (Transform* t : st.watched) {
            // A tag of 0 wraps to a huge index and drops out at the range test.
            const size_t index = t->watchTag() - 1;
            if (index >= st.items.size()) continue;
            const State::Item& it = st.items[index];
            // The tag may be out of date, so the item has to confirm that this is its transform.
            if (it.kind != State::Kind::Sprite || it.component->transform() != t) continue;
            MarkChanged(st, static_cast<int>(index), stats_);
        }
        for (int index : st.polled)
            if (StaleSprite(*static_cast<SpriteRenderer*>(st.items[static_cast<size_t>(index)].component)))
                MarkChanged(st, index, stats_);
    }
    // Particle systems keep their order in a plain field: look at them every frame.
    for (int index : st.particleItems) {
        State::Item& it = st.items[static_cast<size_t>(index)];
        auto* ps = static_cast<ParticleSystem*>(it.component);
        if (ps->sortingOrder != it.particleOrder || ps->transform()->WorldChangeStamp() > st.stamp) {
            it.particleOrder = ps->sortingOrder;
            // After a walk every pass is built from scratch, so the flag is enough and
            // changedItems is not needed.
            if (st.rebuilt) {
                it.changed = true;
            } else {
                MarkChanged(st, index, stats_);
            }
        }
    }
    // Taken at the end, so a transform changed from here on is newer than the stamp and is noticed
    // next frame.
    st.stamp = Transform::LastChangeStamp();
    stats_.renderers = static_cast<int>(st.items.size());
}

// Filters and sorts cameras and canvases every frame, since depth, order and visibility are asked
// afresh rather than remembered from the walk. The lists start in tree order, which decides ties.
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
        // Group 0 guarantees a camera, so its depth can be read without a null test.
        float da = ga == 0 ? a->worldCamera()->depth() : 0.0f,
              db = gb == 0 ? b->worldCamera()->depth() : 0.0f;
        if (da != db) return da < db;
        return a->sortingOrder() < b->sortingOrder();
    });
}

// Runs the whole frame. Refresh comes first because everything after it relies on current items
// and bounds, and the painter's frame encloses all drawing so that it can compare the draws with
// the last frame's.
void RenderSystem::DrawFrame() {
    Painter& painter = *painter_;
    painter.ResetStats();
    painter.BeginFrame();
    stats_ = {};
    int screenW = backend_.Width(), screenH = backend_.Height();
    Refresh();
    PrepareCameras();
    State& st = *state_;
    for (State::Pass& p : st.passes)
        p.used = false;

    // The first camera's background fills the screen with alpha forced to 1, or black when there
    // is no camera. The loop therefore skips the clear for that camera.
    Color clear = st.cameras.empty() ? Color::black : st.cameras.front()->backgroundColor();
    const Rgba8 clearColour = ToRgba8({clear.r, clear.g, clear.b, 1});
    painter.Clear(clearColour);

    bool first = true;
    for (Camera* cam : st.cameras) {
        if (!first && cam->clearsBackground()) painter.Clear(ToRgba8(cam->backgroundColor()));
        first = false;
        State::Pass& pass = PassFor(st, cam);
        PreparePass(st, pass, stats_);

        // The camera's view in world units, a little wider so that rounding never drops an edge.
        Vector3 cp = cam->transform()->position();
        float u = cam->unitsPerPixel();
        // The margin is 2 pixels: 800 pixels at 0.01 units each give a half width of 4.02 instead
        // of 4.
        float halfW = (static_cast<float>(screenW) * 0.5f + 2) * u;
        float halfH = (static_cast<float>(screenH) * 0.5f + 2) * u;
        float viewMinX = cp.x - halfW, viewMaxX = cp.x + halfW, viewMinY = cp.y - halfH,
              viewMaxY = cp.y + halfH;

        GatherPassCanvases(st, pass);
        size_t nextCanvas = 0;
        // One step of a merge: draws the canvases whose key comes before e, or all that remain for
        // null. nextCanvas only moves forward, so no canvas is drawn twice in a pass.
        auto drawCanvasesBefore = [&](const State::Entry* e) {
            for (; nextCanvas < st.passCanvases.size(); ++nextCanvas) {
                const State::Entry& ce = st.passCanvases[nextCanvas];
                if (e && !EntryLess(ce, *e)) break;
                Canvas* c = st.canvases[static_cast<size_t>(ce.item)];
                DrawCanvasTree(painter, *c, c->gameObject(), 1.0f, screenH);
            }
        };
        // What the view may show: world sprites of the buckets it overlaps and the large ones that touch
        // it, then everything that is not culled; drawn in the pass's order.
        st.candidates.clear();
        int visible = 0;
        auto consider = [&](int index) {
            const auto* sr = static_cast<SpriteRenderer*>(st.items[static_cast<size_t>(index)].component);
            const SpriteRenderer::DrawCache& c = sr->drawCache();
            if (c.maxX < viewMinX || c.minX > viewMaxX || c.maxY < viewMinY || c.minY > viewMaxY) return;
            ++visible;
            // A camera pass has an entry for every item, so this rank is never -1.
            st.candidates.push_back(pass.rankOf[static_cast<size_t>(index)]);
        };
        // Buckets go by centre, so a sprite can reach into the view from outside it. With the view
        // starting at x 4.5, a sprite 2 wide centred at 3.6 reaches 4.6 but lies in bucket 1; the
        // widened search starts at bucket 1, the plain one at bucket 2.
        const int bx0 = BucketIndex(viewMinX - kBucketSize), bx1 = BucketIndex(viewMaxX + kBucketSize);
        const int by0 = BucketIndex(viewMinY - kBucketSize), by1 = BucketIndex(viewMaxY + kBucketSize);
        // Zoomed far out, the view spans more cells than there are buckets, and going through the
        // buckets is cheaper. The product is taken in double because it could overflow an int.
        if (static_cast<double>(bx1 - bx0 + 1) * (by1 - by0 + 1) > static_cast<double>(st.buckets.size())) {
            for (const std::vector<int>& bucket : st.buckets)
                for (int index : bucket)
                    consider(index);
        } else {
            for (int by = by0; by <= by1; ++by)
                for (int bx = bx0; bx <= bx1; ++bx) {
                    auto found = st.bucketOf.find(BucketKey(bx, by));
                    if (found == st.bucketOf.end()) continue;
                    for (int index : st.buckets[static_cast<size_t>(found->second)])
                        consider(index);
                }
        }
        for (int index : st.large)
            consider(index);
        // Added up over the cameras: a sprite outside two views counts twice. Unbounded items are
        // not included.
        stats_.culled += st.placed - visible;
        for (int index : st.unbounded)
            st.candidates.push_back(pass.rankOf[static_cast<size_t>(index)]);
        // Candidates were gathered by bucket; rising rank is the pass's draw order.
        std::sort(st.candidates.begin(), st.candidates.end());
        // The still bottom of the first camera's view, before any canvas.
        size_t from = 0;
        if (cam == st.cameras.front() && painter.software() && cam->stillBelowOrder() != INT_MIN) {
            painter.StartRecording(st.still.copies());
            for (; from < st.candidates.size(); ++from) {
                const State::Entry& e = pass.entries[static_cast<size_t>(st.candidates[from])];
                const State::Item& it = st.items[static_cast<size_t>(e.item)];
                // Entries are sorted by order, so the first one at or above the limit ends the
                // still part. from stops there, and the loop below goes on with the same entry.
                if (it.kind != State::Kind::Sprite || it.canvas || e.order >= cam->stillBelowOrder()) break;
                // A canvas that sorts before this entry has to be drawn first, and canvases are
                // not part of the still picture.
                if (!st.passCanvases.empty() && EntryLess(st.passCanvases.front(), e)) break;
                auto* sr = static_cast<SpriteRenderer*>(it.component);
                if (sr->sprite() && cam->SeesLayer(sr->gameObject()->layer()))
                    DrawWorldSprite(painter, *cam, *sr, screenH);
            }
            painter.StopRecording();
            // Has to follow StopRecording, or its own draws would go into the list it is drawing.
            st.still.Draw(painter, clearColour, screenW, screenH);
            stats_.stillFromPicture = st.still.lastFromPicture();
        }
        for (size_t k = from; k < st.candidates.size(); ++k) {
            const State::Entry& e = pass.entries[static_cast<size_t>(st.candidates[k])];
            const State::Item& it = st.items[static_cast<size_t>(e.item)];
            if (it.kind == State::Kind::Particles) {
                auto* ps = static_cast<ParticleSystem*>(it.component);
                if (ps->particles().empty() || !cam->SeesLayer(ps->gameObject()->layer())) continue;
                // Called only once the item is known to be drawn; canvases passed over by skipped
                // items are caught up here or after the loop.
                drawCanvasesBefore(&e);
                DrawParticles(painter, *cam, *ps, screenH);
                continue;
            }
            auto* sr = static_cast<SpriteRenderer*>(it.component);
            if (!sr->sprite()) continue;
            if (!it.canvas) {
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
        // Canvases that sort after the last drawn item are still waiting.
        drawCanvasesBefore(nullptr);
    }

    // Overlay canvases and the sprites inside them.
    State::Pass& overlay = PassFor(st, nullptr);
    // Comes after all cameras, so overlays cover them. No view is tested here: the pass goes
    // through all its entries.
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
        // The cast and the canvas pointer hold because this pass takes only items with a canvas,
        // and Walk gives particle systems none.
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
    // Flags are cleared only after every pass has used them. A walk may flag any item; otherwise
    // changedItems names each flagged one.
    if (st.rebuilt)
        for (State::Item& it : st.items)
            it.changed = false;
    else
        for (int index : st.changedItems)
            st.items[static_cast<size_t>(index)].changed = false;

    // Runs last so that it draws on top, but before EndFrame so that its draws belong to the
    // frame.
    if (overlay_) overlay_(painter);
    painter.EndFrame();
    // Both values are read after EndFrame, which settles what is really drawn.
    stats_.frameKept = painter.lastFrameKept();
    lastDrawCalls_ = painter.drawCalls();
    TextRaster::Instance().EndFrame();
    Texture::EndFrame();
}

}  // namespace engine
