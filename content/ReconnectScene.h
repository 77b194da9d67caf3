#pragma once

namespace engine {
class Scene;
}

// The scene of the soft restart: it loads "Container" again.
class ReconnectScene {
  public:
    static constexpr const char* kName = "Reconnect";
    static void Build(engine::Scene& scene);
};
