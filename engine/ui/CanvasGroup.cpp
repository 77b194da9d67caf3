/*
 * Answers alpha, raycast and interaction queries by walking from an object up to its root and
 * visiting the enabled groups at each level. A visitor that returns false ends the walk at once.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) {
    alpha_ = std::clamp(a, 0.0f, 1.0f);
}

template <class F>
static void WalkGroups(const GameObject* obj, F&& fn) {
    for (const GameObject* go = obj; go; go = go->parent()) {
        bool stop = false;
        for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!fn(*g)) return;
            // The stop takes effect only after this object's remaining groups are visited; it cuts
            // off the ancestors, not the siblings.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) return;
    }
}

float CanvasGroup::AlphaOf(const GameObject* obj) {
    float a = 1;
    WalkGroups(obj, [&](const CanvasGroup& g) {
        // Nested groups multiply: 0.5 inside 0.4 gives 0.2.
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::RaycastsReach(const GameObject* obj) {
    bool reach = true;
    WalkGroups(obj, [&](const CanvasGroup& g) {
        reach = g.blocksRaycasts();
        return reach;
    });
    return reach;
}

bool CanvasGroup::InteractionAllowed(const GameObject* obj) {
    bool allowed = true;
    WalkGroups(obj, [&](const CanvasGroup& g) {
        allowed = g.interactable();
        return allowed;
    });
    return allowed;
}

}  // namespace engine
