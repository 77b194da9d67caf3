/*
 * Moves objects under a highlight parent and onto the highlight layer, keeping one record per
 * object of where it came from. Regist adds a record and lifts the object; Unregist and
 * UnregistAll take records out and hand them to Restore. VornalisAwake must run before Regist,
 * since it looks up the layer and empties the list.
 */
#include "framework/HighlightManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "framework/GameConfig.h"

void HighlightManager::VornalisAwake() {
    _listHighlightObject.clear();
    _nLayerIndex = engine::LayerMask::NameToLayer(GameConfig::CAMERA_HIGHLIGHT);
}

void HighlightManager::SetLayerRecursively(engine::GameObject* go, int layer) {
    // A negative layer, such as _nLayerIndex before VornalisAwake, leaves the subtree unchanged.
    if (!go || layer < 0) return;
    go->SetLayer(layer);
    for (int i = 0; i < go->childCount(); ++i)
        SetLayerRecursively(go->GetChild(i), layer);
}

void HighlightManager::Regist(engine::GameObject* go_) {
    if (!go_ || go_->IsDestroying()) return;
    for (const HighlightObject& r : _listHighlightObject)
        if (r.sceneObject.Get() == go_) return;
    engine::Transform* t = go_->transform();
    HighlightObject record;
    // Taken before SetParent, which changes the parent, sibling index and local position being
    // recorded.
    record.sceneObject = go_;
    record.prevParent = t->parent();
    record.prevSiblingIndex = t->GetSiblingIndex();
    record.prevLayerIndex = go_->layer();
    record.prevLocalPosition = t->localPosition();
    _listHighlightObject.push_back(record);
    if (gameObject()->layer() == engine::LayerMask::NameToLayer(GameConfig::CAMERA_UI)) {
        t->SetParent(transCanvas.Get(), true);
    } else {
        t->SetParent(transWorld.Get(), true);
        engine::Vector3 local = t->localPosition();
        // Only z is replaced here; Restore brings the old z back from the record.
        t->SetLocalPosition({local.x, local.y, -10});
    }
    SetLayerRecursively(go_, _nLayerIndex);
}

void HighlightManager::Restore(const HighlightObject& record) {
    engine::GameObject* go = record.sceneObject.Get();
    if (!go) return;
    engine::Transform* t = go->transform();
    // The parent goes first: the sibling index and local position only have meaning under it.
    t->SetParent(record.prevParent.Get(), true);
    t->SetSiblingIndex(record.prevSiblingIndex);
    t->SetLocalPosition(record.prevLocalPosition);
    SetLayerRecursively(go, record.prevLayerIndex);
}

void HighlightManager::Unregist(engine::GameObject* go_) {
    auto it = std::find_if(_listHighlightObject.begin(), _listHighlightObject.end(),
                           [go_](const HighlightObject& r) { return go_ && r.sceneObject.Get() == go_; });
    if (it == _listHighlightObject.end()) return;
    // Copied out because erase invalidates the iterator.
    HighlightObject record = *it;
    _listHighlightObject.erase(it);
    Restore(record);
}

void HighlightManager::UnregistAll() {
    std::vector<HighlightObject> records;
    records.swap(_listHighlightObject);
    // Last lifted, first restored, so sibling indexes fit. With children A, B, C, lifting A
    // records 0, then lifting B also records 0. Putting B back at 0 and then A at 0 gives A, B, C;
    // the other way round gives B, A, C.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        Restore(*it);
}
