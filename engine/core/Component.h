#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class GameObject;
class Transform;
class Routine;

// A behaviour attached to a game object. Hooks, in order: Awake (at add time on an active object, else at its
// first activation), OnEnable (every activation while enabled), Start (before the first Update, in the next
// start pass), Update / FixedUpdate / LateUpdate (while active and enabled), OnDisable (also before destroy),
// OnDestroy. Application focus, pause and quit go to active and enabled components.
class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

    // The class name without namespace ("Container"); the scene switcher matches it against scene names.
    std::string_view TypeName() const;
    // The class name with its namespaces joined by dots ("Vornalis.Container").
    std::string_view FullTypeName() const;

    // Runs the routine at once up to its first wait, then from the frame loop. An inactive object refuses
    // with a log line and an empty handle. The routine dies with the object (destroy or deactivation), not
    // when this component is merely disabled.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    template <class T, class G = GameObject>
    T* GetComponent() const {
        return static_cast<G*>(gameObject_)->template GetComponent<T>();
    }
    template <class T, class G = GameObject>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<G*>(gameObject_)->template GetComponentInChildren<T>(includeInactive);
    }
    template <class T, class G = GameObject>
    T* GetComponentInParent() const {
        return static_cast<G*>(gameObject_)->template GetComponentInParent<T>();
    }

  protected:
    Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The frame hooks of this class tell the world that a component without its own override needs no
    // frame: it leaves that update list after the first call (so an override must not call them).
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    void DestroyRequested(bool immediate) override;

  private:
    friend class GameObject;
    friend class World;
    friend struct ComponentAccess;

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // its object's, which never changes
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool inBehaviourList_ = false;
    uint8_t listed_ = 0;   // update lists it is in (bit per list)
    uint8_t present_ = 0;  // update lists holding an entry for it, swept or not
    uint8_t noHook_ = 0;   // frame hooks it does not override
    int routineCount_ = 0;
    uint64_t order_ = 0;  // registration order
};

}  // namespace engine
