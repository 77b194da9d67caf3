#pragma once

namespace engine {
class GameObject;
}

// The framework's message popup: a small and a large body, each with a close button, one button, and
// cancel and apply, under a dimmed backdrop; it scales in and out.
class PopupCommonTemplate {
  public:
    static constexpr const char* kName = "PopupCommon";
    static constexpr const char* kController = "PopupCommon";
    static void Register();
    static void Build(engine::GameObject& root);
};
