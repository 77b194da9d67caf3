#pragma once

#include <functional>

#include "data/DataEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CampObjectBase;

// A behaviour component of a board object. The host forwards its life-cycle and tint in attach order.
// A behaviour that cannot work (its design row is missing) calls Remove in Initialize and is not listed.
class ObjectBehaviour : public engine::Component {
  public:
    engine::Ref<CampObjectBase> hostObject;

    virtual void Initialize(CampObjectBase* host);
    virtual void OnSpawn() {}
    virtual void OnDespawn() {}
    virtual void SetSkinColor(SkinColorType type) {}

    // A single tap: a consume, or a charge collection. `onResult` gets whether it succeeded.
    virtual void OnTapAction(std::function<void(bool)> onResult) {
        if (onResult) onResult(false);
    }
    // Whether a tap can act now (a charge needs a free cell and a charged item).
    virtual bool IsTapable() const { return true; }
    // After a successful consume that left uses: redraw.
    virtual void UpdateImages() {}
    // After a charge collection: re-check the shrink, then go on charging.
    virtual void CheckShrinking() {}
    virtual void ResumeCharing() {}
    // A harvest behaviour: room for one more harvester.
    virtual bool HasHarvestRoom() const { return true; }
    // A harvest behaviour: harvests left.
    virtual bool IsRemain() const { return true; }

    bool IsRemoved() const { return removed_ || IsDestroyed(); }
    void Remove();

  private:
    bool removed_ = false;
};
