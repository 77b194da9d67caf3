/*
 * Combines a control's own flag, its active state and its canvas groups into one check; a press
 * registers only if it passes, while release always clears it.
 */
#include "engine/ui/Selectable.h"
#include "engine/core/GameObject.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractionAllowed(gameObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
}
void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
}

}  // namespace engine
