#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Camera* Canvas::worldCamera() const {
    return worldCamera_.Get();
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Canvas::rectTransform() const {
    if (RectTransform* rt = GetComponent<RectTransform>()) return rt;
    return gameObject()->AddComponent<RectTransform>();
}

void Canvas::SetWorldCamera(Camera* c) {
    worldCamera_ = c;
    hasCamera_ = c != nullptr;
    if (c) renderMode_ = RenderMode::ScreenSpaceCamera;
}

float Canvas::scaleFactor() const {
    float w = static_cast<float>(std::max(1, Input::screenWidth()));
    float h = static_cast<float>(std::max(1, Input::screenHeight()));
    if (reference_.x <= 0 || reference_.y <= 0) return 1;
    float lw = std::log2(w / reference_.x), lh = std::log2(h / reference_.y);
    float m = std::clamp(match_, 0.0f, 1.0f);
    return std::exp2(lw + (lh - lw) * m);
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    return {std::max(1, Input::screenWidth()) / s, std::max(1, Input::screenHeight()) / s};
}

bool Canvas::isRootCanvas() const {
    GameObject* p = gameObject()->parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

bool Canvas::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    if (renderMode_ == RenderMode::ScreenSpaceCamera && hasCamera_) {
        Camera* c = worldCamera_.Get();
        return c && c->isActiveAndEnabled();
    }
    return true;
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const {
    float s = scaleFactor();
    return {Input::screenWidth() * 0.5f + p.x * s, Input::screenHeight() * 0.5f + p.y * s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 p) const {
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
}  // namespace

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    for (Scene* s : SceneManager::GetLoadedScenes())
        Collect(out, s);
    Collect(out, SceneManager::dontDestroyOnLoadScene());
    // Camera canvases by camera depth, then overlays; each group by sorting order.
    auto key = [](Canvas* c) {
        Camera* cam = c->renderMode() == RenderMode::ScreenSpaceCamera ? c->worldCamera() : nullptr;
        return std::make_tuple(cam ? 0 : 1, cam ? cam->depth() : 0.0f, c->sortingOrder());
    };
    std::stable_sort(out.begin(), out.end(), [&](Canvas* a, Canvas* b) { return key(a) < key(b); });
    return out;
}

}  // namespace engine
