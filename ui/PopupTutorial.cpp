#include "ui/PopupTutorial.h"

#include "board/objects/CampPoolItemContainer.h"
#include "board/objects/CampPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

void PopupTutorial::SetImage(const std::string& templateName) {
    // A name without a picture template leaves the page as it is.
    if (!engine::Templates::Has(templateName)) return;
    CampPoolManager* pool = CampPoolManager::Instance();
    if (pool == nullptr) return;
    std::shared_ptr<CampPoolItemContainer> next = pool->GetItem(templateName);
    if (!next) return;
    engine::GameObject* picture = next->GetItem();
    if (picture == nullptr) return;
    // The previous page's picture goes back to the pool, so only the current page shows.
    if (item && item != next) item->Release();
    item = next;
    if (engine::Transform* holder = imageContainer.Get()) picture->transform()->SetParent(holder, true);
    picture->transform()->SetLocalScale({1, 1, 1});
}
