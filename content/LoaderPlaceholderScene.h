#pragma once

namespace engine {
class Scene;
}

// Stands in for the start-up scene "Loader" until the real one is built: it starts the framework
// bootstrap, shows the title, a Play button that counts its presses and a button that opens the message
// popup.
class LoaderPlaceholderScene {
  public:
    static constexpr const char* kName = "Loader";
    static void Build(engine::Scene& scene);
};
