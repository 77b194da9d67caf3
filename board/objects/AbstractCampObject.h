#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
struct CampObjectData;

// A placed board item: its "pivot" child, its save record and a cached world position.
class AbstractCampObject : public engine::Component {
  public:
    static constexpr const char* PIVOT_NAME = "pivot";

    engine::Ref<engine::Transform> pivot;
    // The very record the "campobj" container lists; none while pooled.
    CampObjectData* data = nullptr;
    bool isDataSet = false;
    float _fx = 0, _fy = 0, _fz = 0;
    int _intHealth = 0;

    virtual void Despawn() {}
    virtual float x() const { return _fx; }
    virtual void x(float value);
    virtual float y() const { return _fy; }
    virtual void y(float value);
    virtual float z() const { return _fz; }
    virtual void z(float value);
    virtual int health() const { return _intHealth; }
    virtual void health(int value) { _intHealth = value; }
    virtual void UpdateMe(float delta) {}
    virtual void UpdateMeWeather(float delta_) {}
    virtual void SetData(CampObjectData* data_) {}

    // The pivot, looked up again when it was not found at creation; else the object's own transform.
    engine::Transform* Pivot();
    // Sets the world position without touching the cache.
    void SetPosition(engine::Vector3 pos_);
    void SetX(float value) { x(value); }
    float GetX() const { return x(); }
    void SetY(float value) { y(value); }
    float GetY() const { return y(); }

  protected:
    void Awake() override;
};
