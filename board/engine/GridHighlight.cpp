/*
 * Switches the marker's look by turning on the guide whose index in listGuides equals the state's
 * number, and keeps the marker at z 0 wherever it is placed.
 */
#include "board/engine/GridHighlight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void GridHighlight::Show(STATE state) {
    const size_t index = static_cast<size_t>(state);
    for (size_t i = 0; i < listGuides.size(); ++i)
        if (engine::GameObject* guide = listGuides[i].Get()) guide->SetActive(i == index);
    gameObject()->SetActive(true);
}

void GridHighlight::Hide() {
    gameObject()->SetActive(false);
}

void GridHighlight::SetPosition(engine::Vector3 world) {
    transform()->SetPosition({world.x, world.y, 0});
}
