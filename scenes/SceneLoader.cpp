/*
 * Walks a one-use list of scene names and requests each scene from the engine.
 */
#include "scenes/SceneLoader.h"

#include "engine/core/SceneManager.h"

SceneLoader::SceneLoader() : _arrScene(std::vector<std::string>{"Lobby"}) {}

void SceneLoader::LoadAll() {
    if (!_arrScene || _arrScene->empty()) return;
    _nLoadIndex = 0;
    LoadRecursive();
    _arrScene.reset();
}

void SceneLoader::LoadRecursive() {
    while (_arrScene && _nLoadIndex < static_cast<int>(_arrScene->size())) {
        // Additive mode keeps the scenes that are already open, so the one that asked for the load
        // stays.
        engine::SceneManager::LoadSceneAsync((*_arrScene)[static_cast<size_t>(_nLoadIndex)],
                                             engine::LoadSceneMode::Additive);
        ++_nLoadIndex;
    }
}
