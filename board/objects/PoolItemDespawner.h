#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class CampPoolItemContainer;

// Returns a pooled instance to its pool after a lifetime of game time.
class PoolItemDespawner : public engine::Component {
  public:
    std::shared_ptr<CampPoolItemContainer> _container;

    void Tick(std::shared_ptr<CampPoolItemContainer> container, float lifeTime);
    // Returns the held instance at once and removes the despawner.
    void ReleaseNow();

  protected:
    void OnDestroy() override;

  private:
    engine::Routine LifeTime(float lifeTime);
};
