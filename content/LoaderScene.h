#pragma once

namespace engine {
class Scene;
}

// The start-up scene "Loader": background, title, progress gauge, the Play, Sync and Reset buttons and the
// loader itself.
class LoaderScene {
  public:
    static constexpr const char* kName = "Loader";
    static void Build(engine::Scene& scene);
};
