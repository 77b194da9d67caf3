#pragma once

#include <optional>
#include <string>
#include <vector>

// Loads the scenes the framework needs beside "Container" ("Lobby"), additively and once.
class SceneLoader {
  public:
    static constexpr const char* CONTAINER = "Container";

    SceneLoader();

    // Asks the engine for each listed scene in list order (each is loaded at the start of the next
    // frame), then drops the list; later calls do nothing.
    void LoadAll();

    int _nLoadIndex = 0;
    std::optional<std::vector<std::string>> _arrScene;

  private:
    void LoadRecursive();
};
