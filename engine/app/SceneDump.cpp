/*
 * Describes the loaded scenes as a JSON text and can write it to a file. ToJson makes one entry
 * per scene through SceneNode, and Node descends recursively from each root object, adding keys
 * for the components it finds. The JSON type keeps keys in the order they are inserted, so the
 * order of the assignments is the order in the output. Write checks the target path before it
 * builds the text.
 */
#include "engine/app/SceneDump.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

namespace {
using Json = nlohmann::ordered_json;

Json Vec(Vector3 v) {
    return Json::array({v.x, v.y, v.z});
}

// A UI rectangle in window pixels (origin top-left) as [x, y, width, height]; none outside a canvas.
Json WindowRect(const RectTransform& rt) {
    Canvas* canvas = rt.canvas();
    if (canvas == nullptr) return nullptr;
    const Rect r = rt.CanvasRect();
    const float height = static_cast<float>(Input::screenHeight());
    // A canvas outside world space maps straight to the window; a world-space one has to go
    // through its camera below.
    if (!canvas->isWorldSpace()) {
        const PixelRect p = CanvasRectToWindow(*canvas, r, Input::screenHeight());
        return Json::array({p.x, p.y, p.w, p.h});
    }
    // Without a camera there is no window position, so the caller leaves the key out.
    Camera* camera = canvas->worldCamera();
    if (camera == nullptr) return nullptr;
    Transform* t = canvas->transform();
    const Vector3 a = camera->WorldToScreenPoint(t->TransformPoint({r.x, r.y, 0}));
    const Vector3 b = camera->WorldToScreenPoint(t->TransformPoint({r.x + r.width, r.y + r.height, 0}));
    // Screen points count y from the bottom, so the upper edge is the height minus the larger y:
    // with height 600 and corners at y 100 and 150, the top is 450 and the height 50. Minimum and
    // absolute difference keep the size positive whichever way the corners project.
    return Json::array(
        {std::min(a.x, b.x), height - std::max(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
}

// Inactive objects are included and can be told apart by the two active flags. Keys for text,
// sprite, camera and the like appear only when the object has the component.
Json Node(const GameObject& go) {
    Json j;
    j["name"] = go.name();
    j["activeSelf"] = go.activeSelf();
    j["activeInHierarchy"] = go.activeInHierarchy();
    j["tag"] = go.tag();
    j["layer"] = go.layer();
    j["position"] = Vec(go.transform()->position());
    j["localPosition"] = Vec(go.transform()->localPosition());
    Json components = Json::array();
    for (int i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        // Components already destroyed but still in the list are left out, as are destroyed
        // children further down.
        if (c && !c->IsDestroyed()) components.push_back(std::string(c->TypeName()));
    }
    j["components"] = components;
    if (Text* t = go.GetComponent<Text>()) j["text"] = t->text();
    if (RectTransform* rt = go.GetComponent<RectTransform>()) {
        Json rect = WindowRect(*rt);
        // Omitted rather than written as null when the rectangle has no place in the window.
        if (!rect.is_null()) j["windowRect"] = rect;
    }
    if (Camera* cam = go.GetComponent<Camera>()) j["orthographicSize"] = cam->orthographicSize();
    if (SpriteRenderer* sr = go.GetComponent<SpriteRenderer>()) {
        if (sr->sprite()) j["sprite"] = sr->sprite()->name();
        j["sortingOrder"] = sr->sortingOrder();
    }
    // Shares the "sprite" key with SpriteRenderer; on an object with both, the image's sprite
    // replaces the earlier value. The canvas does the same with "sortingOrder" below.
    if (Image* image = go.GetComponent<Image>(); image && image->sprite())
        j["sprite"] = image->sprite()->name();
    if (Canvas* canvas = go.GetComponent<Canvas>()) j["sortingOrder"] = canvas->sortingOrder();
    if (Animator* animator = go.GetComponent<Animator>()) {
        Json a;
        // An animator without a controller gets an empty name, so the key is present either way.
        a["controller"] = animator->controller() ? animator->controller()->name : std::string();
        a["state"] = animator->GetCurrentAnimatorStateInfo(0).name;
        j["animator"] = a;
    }
    Json children = Json::array();
    for (int i = 0; i < go.childCount(); ++i) {
        GameObject* child = go.GetChild(i);
        // The recursion goes as deep as the object tree.
        if (child && !child->IsDestroyed()) children.push_back(Node(*child));
    }
    j["children"] = children;
    return j;
}

Json SceneNode(Scene& scene, bool active) {
    Json j;
    j["name"] = scene.name();
    j["active"] = active;
    Json roots = Json::array();
    for (GameObject* root : scene.GetRootGameObjects())
        roots.push_back(Node(*root));
    j["objects"] = roots;
    return j;
}
}  // namespace

std::string SceneDump::ToJson() {
    Json doc;
    doc["frame"] = Time::frameCount();
    Json scenes = Json::array();
    Scene* active = SceneManager::GetActiveScene();
    for (Scene* s : SceneManager::GetLoadedScenes())
        scenes.push_back(SceneNode(*s, s == active));
    // This scene is fetched separately from the loaded ones, is listed last and only when it has
    // objects, and is never marked active.
    if (Scene* d = SceneManager::dontDestroyOnLoadScene(); d && d->rootCount() > 0)
        scenes.push_back(SceneNode(*d, false));
    doc["scenes"] = scenes;
    // Invalid UTF-8 in a name must not stop the dump.
    return doc.dump(2, ' ', false, Json::error_handler_t::replace);
}

bool SceneDump::Write(const std::string& path) {
    std::string why;
    // Asked first because it supplies a reason for the log, whereas a failing AtomicFile::Write is
    // reported without one.
    if (!AtomicFile::IsReplaceable(path, why)) {
        Log::Error(fmt::format("Scene dump: cannot write \"{}\": {}", path, why));
        return false;
    }
    // dump ends without a line break, so one is added to finish the file's last line.
    if (!AtomicFile::Write(path, ToJson() + "\n")) {
        Log::Error(fmt::format("Scene dump: cannot write \"{}\"", path));
        return false;
    }
    Log::Info(fmt::format("Scene dump written to {}", path));
    return true;
}

}  // namespace engine
