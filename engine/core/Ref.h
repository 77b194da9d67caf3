#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

// A weak handle to a game object or a component: reads as none once the target is destroyed, never dangles.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target && !static_cast<const Object*>(target)->IsDestroyed()) {
            slot_ = target->refSlot();
            generation_ = target->refGeneration();
        }
    }

    T* Get() const {
        if (generation_ == 0) return nullptr;
        Object* obj = Object::Resolve(slot_, generation_);
        return obj ? static_cast<T*>(obj) : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    void Reset() { slot_ = generation_ = 0; }

    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
