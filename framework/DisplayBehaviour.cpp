/*
 * Switches the owning object on and off and reports its state; without an object, or while it is
 * being destroyed, the switches do nothing and the queries answer false.
 */
#include "framework/DisplayBehaviour.h"

#include "engine/core/GameObject.h"

void DisplayBehaviour::Show() {
    // The null test must precede the calls through the pointer.
    if (!IsDestroying() && gameObject() && !gameObject()->IsDestroying()) gameObject()->SetActive(true);
}

void DisplayBehaviour::Hide() {
    if (!IsDestroying() && gameObject() && !gameObject()->IsDestroying()) gameObject()->SetActive(false);
}

bool DisplayBehaviour::IsShowInHierarchy() const {
    return gameObject() && !gameObject()->IsDestroying() && gameObject()->activeInHierarchy();
}

bool DisplayBehaviour::IsShowSelf() const {
    return gameObject() && !gameObject()->IsDestroying() && gameObject()->activeSelf();
}
