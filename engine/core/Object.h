#pragma once

#include <cstdint>

namespace engine {

// Base of everything a Ref can point at (game objects and components).
// Each live object holds a slot in a table; destroying it bumps the slot's generation at once, so every Ref
// to it reads as none from that moment, while the memory itself is freed at the end of the frame.
class Object {
  public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once Destroy has run its hooks (Refs read none from then on).
    bool IsDestroyed() const { return destroyed_; }
    // True from the moment Destroy was called (also while its hooks run).
    bool IsDestroying() const { return destroyed_ || destroyPending_; }
    int GetInstanceID() const { return instanceId_; }

    uint32_t refSlot() const { return slot_; }
    uint32_t refGeneration() const { return generation_; }

    // Marks the object, runs its disable and destroy hooks and stops its routines; memory is freed at the
    // end of the frame. A null or already destroyed object is ignored.
    static void Destroy(Object* obj);
    // Like Destroy, and a game object also leaves its parent at once (child counts drop now); memory is
    // still freed at the end of the frame.
    static void DestroyImmediate(Object* obj);

    // Resolves a Ref's slot; none when the object is gone.
    static Object* Resolve(uint32_t slot, uint32_t generation);

  protected:
    Object();
    // Called once by Destroy/DestroyImmediate on a live object.
    virtual void DestroyRequested(bool immediate) = 0;
    // Invalidates every Ref to this object; sets the destroyed flag.
    void MarkDestroyed();
    void SetDestroyPending(bool pending) { destroyPending_ = pending; }

  private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    int instanceId_ = 0;
    bool destroyed_ = false;
    bool destroyPending_ = false;
};

inline void Destroy(Object* obj) {
    Object::Destroy(obj);
}
inline void DestroyImmediate(Object* obj) {
    Object::DestroyImmediate(obj);
}

}  // namespace engine
