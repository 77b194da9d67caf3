/*
 * Finds where a tap on a named UI object should land. Find collects the active objects of that
 * name from the loaded scenes and the persistent one, puts those with a Selectable first, and asks
 * WhyNot about each in turn. An empty reason means the object can be tapped and ends the search;
 * otherwise the first reason is returned.
 */
#include "engine/app/UiTapTarget.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// An inactive or dying object ends the descent, so nothing below it is collected. Parents come
// before their children, and this order decides which object is tried first.
void Collect(GameObject* go, const std::string& name, std::vector<GameObject*>& out) {
    if (!go->activeInHierarchy() || go->IsDestroying()) return;
    if (go->name() == name && go->GetComponent<RectTransform>()) out.push_back(go);
    for (int i = 0; i < go->childCount(); ++i)
        Collect(go->GetChild(i), name, out);
}

std::string PathOf(const GameObject* go) {
    std::string path = go->name();
    for (const GameObject* p = go->parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

}  // namespace

// The target must have a RectTransform, which Collect ensures for Find. The checks run from the
// object itself outwards to what lies over it, and window is set only once the canvas is known to
// be visible.
std::string UiTapTarget::WhyNot(GameObject& target, Vector2& window) {
    std::vector<Selectable*> selectables = target.GetComponents<Selectable>();
    // An object without any Selectable passes; with several, one interactable is enough.
    bool interactable = selectables.empty();
    for (Selectable* s : selectables)
        interactable = interactable || s->IsInteractable();
    if (!interactable) return "it is not interactable";

    RectTransform* rt = target.GetComponent<RectTransform>();
    Canvas* canvas = rt->canvas();
    if (!canvas || !canvas->isVisible()) return "its canvas is not shown";
    const Vector2 centre = rt->CanvasRect().center();
    const Vector2 screen = canvas->CanvasToScreen(centre);
    // Two forms of the same point are needed: window for the bounds and the caller, screen for the
    // press test at the end.
    window = Input::ScreenToWindow(screen);
    const int w = Input::screenWidth(), h = Input::screenHeight();
    // The right and lower edges are exclusive: in a window 800 wide, x = 800 is already outside.
    if (window.x < 0 || window.y < 0 || window.x >= static_cast<float>(w) ||
        window.y >= static_cast<float>(h))
        return fmt::format("its centre ({:.0f}, {:.0f}) is outside the {}x{} window", window.x, window.y, w,
                           h);

    // Only ancestors are examined, so a mask on the target itself does not count. Testing them
    // before the press lets the message name the mask or scroll view responsible.
    for (GameObject* up = target.parent(); up; up = up->parent()) {
        RectTransform* upRect = up->GetComponent<RectTransform>();
        if (!upRect) continue;
        RectMask2D* mask = up->GetComponent<RectMask2D>();
        if (mask && mask->enabled() && !upRect->CanvasRect().Contains(centre))
            return fmt::format("its centre is clipped by the mask of \"{}\"", up->name());
        ScrollRect* scroll = up->GetComponent<ScrollRect>();
        RectTransform* view = scroll && scroll->enabled() ? scroll->viewport() : nullptr;
        if (view && !view->CanvasRect().Contains(centre))
            return fmt::format("its centre lies outside the view of the scroll view \"{}\"", up->name());
    }

    Graphic* hit = nullptr;
    Component* handler = EventSystem::PressHandlerAt(screen, &hit);
    // The handler must belong to the target itself. If another object handles the press, even the
    // target's own parent, the tap is refused.
    if (handler && handler->gameObject() == &target) return {};
    if (!hit) return "nothing at its centre takes a press";
    return fmt::format("it is covered by \"{}\"", PathOf(hit->gameObject()));
}

bool UiTapTarget::Find(const std::string& name, Vector2& window, std::string& why) {
    std::vector<GameObject*> found;
    std::vector<Scene*> scenes = SceneManager::GetLoadedScenes();
    scenes.push_back(SceneManager::dontDestroyOnLoadScene());
    for (Scene* scene : scenes) {
        if (!scene) continue;
        for (GameObject* root : scene->GetRootGameObjects())
            Collect(root, name, found);
    }
    // Buttons first, so that a refusal speaks of one.
    std::stable_partition(found.begin(), found.end(),
                          [](GameObject* go) { return go->GetComponent<Selectable>() != nullptr; });
    why.clear();
    for (GameObject* go : found) {
        // A local centre, so the caller's window stays unchanged unless a target is found.
        Vector2 centre;
        std::string reason = WhyNot(*go, centre);
        if (reason.empty()) {
            window = centre;
            return true;
        }
        if (why.empty()) why = reason;
    }
    return false;
}

}  // namespace engine
