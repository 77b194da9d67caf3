#pragma once

namespace engine {
class GameObject;
}

// A collider-less skin shown as an icon in the interface.
class UISkinIcon {
  public:
    static constexpr int ICON_ORDER = 11;

    // Puts skin into holder at its origin and the given scale: on the "UI" layer with all its children, drawn
    // at ICON_ORDER, standing still. Answers skin (none for none).
    static engine::GameObject* Place(engine::GameObject* skin, engine::GameObject* holder, float scale);
};
