/*
 * Finds the cameras in the loaded scenes and converts between screen pixels, viewport fractions
 * and world units. The static queries share one cached list in load order and read depth anew on
 * each call. The conversions place the camera's position at the screen centre and scale by
 * unitsPerPixel; the camera's rotation is not used.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
void Collect(std::vector<Camera*>& out, Scene* scene) {
    if (!scene) return;
    for (GameObject* root : scene->GetRootGameObjects())
        for (Camera* c : root->GetComponentsInChildren<Camera>())
            if (c->enabled()) out.push_back(c);
}
}  // namespace

namespace {
// Enabled cameras on active objects in load order, gathered again only when the scenes change.
const std::vector<Camera*>& LiveCameras() {
    static auto* cameras = new std::vector<Camera*>;
    static uint64_t seen = 0;
    // Enabled state is tested only while gathering, so the list relies on the structure version
    // changing when a camera is switched.
    if (seen != GameObject::StructureVersion()) {
        cameras->clear();
        for (Scene* s : SceneManager::GetLoadedScenes())
            Collect(*cameras, s);
        Collect(*cameras, SceneManager::dontDestroyOnLoadScene());
        seen = GameObject::StructureVersion();
    }
    return *cameras;
}
}  // namespace

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = LiveCameras();
    // Sorts a copy, leaving the cached load order intact; the stable sort keeps that order among
    // equal depths.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return out;
}

Camera* Camera::main() {
    // The first by depth (then load order) among the tagged ones, else among all.
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    for (Camera* c : LiveCameras()) {
        // The strict comparison lets the earlier camera win at equal depth.
        if (!any || c->depth() < any->depth()) any = c;
        if (c->CompareTag("MainCamera") && (!tagged || c->depth() < tagged->depth())) tagged = c;
    }
    return tagged ? tagged : any;
}

int Camera::pixelWidth() const {
    // At least 1, as is the height, so the divisions by them stay defined.
    return std::max(1, Input::screenWidth());
}
int Camera::pixelHeight() const {
    return std::max(1, Input::screenHeight());
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}
float Camera::unitsPerPixel() const {
    // The size is half the visible height: size 5 on 1000 pixels gives 0.01 units per pixel.
    return 2.0f * orthographicSize_ / static_cast<float>(pixelHeight());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 c = transform()->position();
    float u = unitsPerPixel();
    return {c.x + (screen.x - pixelWidth() * 0.5f) * u, c.y + (screen.y - pixelHeight() * 0.5f) * u,
            c.z + screen.z};
}

// Inverse of ScreenToWorldPoint, using the same centre and scale.
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 c = transform()->position();
    float u = unitsPerPixel();
    return {(world.x - c.x) / u + pixelWidth() * 0.5f, (world.y - c.y) / u + pixelHeight() * 0.5f,
            world.z - c.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint({viewport.x * pixelWidth(), viewport.y * pixelHeight(), viewport.z});
}

}  // namespace engine
