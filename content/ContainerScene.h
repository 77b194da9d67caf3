#pragma once

namespace engine {
class Scene;
}

// The first scene of the app: the shell, its UI camera and canvas, the letterbox, the cover, the
// highlight roots, the sound manager with its clip lists, the font manager and the framework host. It stays
// loaded for the whole run.
class ContainerScene {
  public:
    static constexpr const char* kName = "Container";
    static void Build(engine::Scene& scene);
};
