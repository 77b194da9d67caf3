/*
 * Hands a pooled container back once its lifetime has run out, or earlier when ReleaseNow is
 * called or the component is destroyed; whichever comes first empties _container.
 */
#include "board/objects/PoolItemDespawner.h"

#include "board/objects/CampPoolItemContainer.h"
#include "engine/core/GameObject.h"

void PoolItemDespawner::Tick(std::shared_ptr<CampPoolItemContainer> container, float lifeTime) {
    _container = std::move(container);
    StartCoroutine(LifeTime(lifeTime));
}

engine::Routine PoolItemDespawner::LifeTime(float lifeTime) {
    co_await engine::WaitForSeconds{lifeTime};
    ReleaseNow();
}

void PoolItemDespawner::ReleaseNow() {
    // Emptied before Release, so the OnDestroy that follows finds nothing to give back twice.
    std::shared_ptr<CampPoolItemContainer> held = std::move(_container);
    _container.reset();
    if (held) held->Release();
    if (!IsDestroyed()) engine::Destroy(this);
}

void PoolItemDespawner::OnDestroy() {
    std::shared_ptr<CampPoolItemContainer> held = std::move(_container);
    _container.reset();
    if (held) held->Release();
}
