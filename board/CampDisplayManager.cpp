/*
 * AddGrid and AddCloud go through one helper, which parents an object under the chosen container
 * or logs a warning and leaves its parent unchanged.
 */
#include "board/CampDisplayManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

void AddTo(engine::Ref<engine::GameObject>& container, engine::GameObject* go, const char* what) {
    engine::GameObject* parent = container.Get();
    if (go == nullptr || parent == nullptr) {
        // When both are missing, the message names the object, not the container.
        engine::Log::Warning(std::string("[CampDisplayManager] no ") + (go == nullptr ? "object" : what));
        return;
    }
    go->transform()->SetParent(parent->transform(), true);
}

}  // namespace

void CampDisplayManager::AddGrid(engine::GameObject* go) {
    AddTo(gridContainer, go, "grid container");
}

void CampDisplayManager::AddCloud(engine::GameObject* go) {
    AddTo(cloudContainer, go, "cloud container");
}
