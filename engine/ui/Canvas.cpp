/*
 * Works out which camera a canvas uses, how its units map to screen pixels, and in which order
 * root canvases are drawn and hit. Screen-space conversions scale around the screen centre, while
 * world-space ones go through the transform and the camera. For ordering, the visible root
 * canvases of the loaded and persistent scenes are gathered, sorted by a composite key, and walked
 * backwards for hits.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldImpl.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Camera* Canvas::worldCamera() const {
    // The fallback depends on hasCamera_, not on the reference, so an assigned camera that is
    // later destroyed leaves the canvas without one.
    if (renderMode_ == RenderMode::WorldSpace && !hasCamera_) return MainCameraForWorld();
    return worldCamera_.Get();
}

// Camera::main walks every scene; a world-space canvas keeps the camera it found while that stays the main
// camera.
Camera* Canvas::MainCameraForWorld() const {
    if (Camera* c = mainCamera_.Get(); c && c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    Camera* c = Camera::main();  // an untagged camera when no tagged one is on
    if (c && !c->CompareTag("MainCamera")) c = nullptr;
    mainCamera_ = c;
    return c;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Canvas::rectTransform() const {
    if (RectTransform* rt = GetComponent<RectTransform>()) return rt;
    return gameObject()->AddComponent<RectTransform>();
}

// The renderer keys the sprites inside a canvas by its mode and camera: a change is a change of structure.
void Canvas::SetRenderMode(RenderMode m) {
    renderMode_ = m;
    GameObjectAccess::StructureChanged();
}

// Null clears the assignment but keeps the mode. A camera canvas left that way stays visible and
// sorts with the overlays.
void Canvas::SetWorldCamera(Camera* c) {
    worldCamera_ = c;
    hasCamera_ = c != nullptr;
    if (c && renderMode_ == RenderMode::ScreenSpaceOverlay) renderMode_ = RenderMode::ScreenSpaceCamera;
    GameObjectAccess::StructureChanged();
}

float Canvas::scaleFactor() const {
    if (renderMode_ == RenderMode::WorldSpace) {
        Camera* cam = worldCamera();
        if (!cam) return 1;
        // World units per canvas unit over world units per pixel: a scale of 0.01 with 0.005 units
        // per pixel gives 2 pixels per canvas unit.
        return std::fabs(transform()->lossyScale().y) / cam->unitsPerPixel();
    }
    // At least one pixel, so the logarithms below never see zero.
    float w = static_cast<float>(std::max(1, Input::screenWidth()));
    float h = static_cast<float>(std::max(1, Input::screenHeight()));
    if (reference_.x <= 0 || reference_.y <= 0) return 1;
    // A 1440x1920 screen against 720x1280 has ratios 2 and 1.5; taking 1.5 gives a canvas of
    // 960x1280, which holds the whole reference.
    if (fitReference_) return std::min(w / reference_.x, h / reference_.y);
    // Mixing logarithms gives a geometric blend: ratios 2 and 1 at match 0.5 become exp2(0.5),
    // about 1.41, not 1.5.
    float lw = std::log2(w / reference_.x), lh = std::log2(h / reference_.y);
    float m = std::clamp(match_, 0.0f, 1.0f);
    return std::exp2(lw + (lh - lw) * m);
}

Vector2 Canvas::size() const {
    if (renderMode_ == RenderMode::WorldSpace) {
        RectTransform* rt = GetComponent<RectTransform>();
        return rt ? rt->sizeDelta() : Vector2{100, 100};
    }
    float s = scaleFactor();
    return {std::max(1, Input::screenWidth()) / s, std::max(1, Input::screenHeight()) / s};
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent so that it cannot find this canvas itself.
    GameObject* p = gameObject()->parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

bool Canvas::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    if (renderMode_ == RenderMode::WorldSpace) {
        Camera* c = worldCamera();
        return c && c->isActiveAndEnabled();
    }
    if (renderMode_ == RenderMode::ScreenSpaceCamera && hasCamera_) {
        Camera* c = worldCamera_.Get();
        return c && c->isActiveAndEnabled();
    }
    return true;
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const {
    if (renderMode_ == RenderMode::WorldSpace) {
        Camera* cam = worldCamera();
        if (!cam) return p;
        Vector3 sp = cam->WorldToScreenPoint(transform()->TransformPoint({p.x, p.y, 0}));
        return {sp.x, sp.y};
    }
    float s = scaleFactor();
    // On a 1440x1920 screen at scale 1.5, canvas point (100, 0) lands at pixel (870, 960).
    return {Input::screenWidth() * 0.5f + p.x * s, Input::screenHeight() * 0.5f + p.y * s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 p) const {
    if (renderMode_ == RenderMode::WorldSpace) {
        Camera* cam = worldCamera();
        if (!cam) return p;
        Vector3 w = cam->ScreenToWorldPoint({p.x, p.y, 0});
        // Puts the point at the canvas's own depth before it is taken into local space, in place
        // of the depth the camera returned.
        w.z = transform()->position().z;
        Vector3 local = transform()->InverseTransformPoint(w);
        return {local.x, local.y};
    }
    float s = scaleFactor();
    return {(p.x - Input::screenWidth() * 0.5f) / s, (p.y - Input::screenHeight() * 0.5f) / s};
}

namespace {
void Collect(std::vector<Canvas*>& out, Scene* scene) {
    if (!scene) return;
    for (GameObject* root : scene->GetRootGameObjects())
        for (Canvas* c : root->GetComponentsInChildren<Canvas>())
            if (c->isRootCanvas() && c->isVisible()) out.push_back(c);
}

float SortDepthOf(const Canvas& c, const Camera* cam) {
    Vector3 p = c.transform()->position();
    if (cam && cam->transparencySortMode() == TransparencySortMode::CustomAxis) {
        Vector3 a = cam->transparencySortAxis();
        // Position projected on the sort axis: with axis (0, 1, 0), a canvas at (3, 5, 0) has
        // depth 5.
        return p.x * a.x + p.y * a.y + p.z * a.z;
    }
    return p.z;
}

std::vector<Canvas*> Gathered() {
    std::vector<Canvas*> out;
    for (Scene* s : SceneManager::GetLoadedScenes())
        Collect(out, s);
    Collect(out, SceneManager::dontDestroyOnLoadScene());
    return out;
}
}  // namespace

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out = Gathered();
    // The defaulted comparison goes through the members in declaration order, so reordering them
    // changes the draw order. Group 0 is world space, 1 is camera canvases, 2 is overlays.
    struct Key {
        int group;
        float cameraDepth;
        int order;
        float farness;
        auto operator<=>(const Key&) const = default;
    };
    auto key = [](Canvas* c) {
        if (c->renderMode() == RenderMode::WorldSpace) {
            Camera* cam = c->worldCamera();
            // Depth is negated so that farther sorts first: depths 5 and 2 become -5 and -2.
            return Key{0, cam ? cam->depth() : 0.0f, c->sortingOrder(), -SortDepthOf(*c, cam)};
        }
        Camera* cam = c->renderMode() == RenderMode::ScreenSpaceCamera ? c->worldCamera() : nullptr;
        return Key{cam ? 1 : 2, cam ? cam->depth() : 0.0f, c->sortingOrder(), 0.0f};
    };
    // Stable, so canvases with equal keys keep the order in which they were gathered.
    std::stable_sort(out.begin(), out.end(), [&](Canvas* a, Canvas* b) { return key(a) < key(b); });
    return out;
}

std::vector<Canvas*> Canvas::RootCanvasesInHitOrder() {
    std::vector<Canvas*> drawn = RootCanvasesInDrawOrder();
    std::vector<Canvas*> out;
    out.reserve(drawn.size());
    // Walking the draw order backwards tries the topmost first; world-space canvases wait for the
    // second loop.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if (!(*it)->isWorldSpace()) out.push_back(*it);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if ((*it)->isWorldSpace()) out.push_back(*it);
    return out;
}

}  // namespace engine
