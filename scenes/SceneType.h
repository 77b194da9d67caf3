#pragma once

// The game's scenes; SceneTransitionManager::GetName gives their names.
enum class SceneType : int { E_NONE = 0, E_LOADER = 1, E_LOBBY = 2, E_INGAME = 3 };
