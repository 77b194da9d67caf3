/*
 * Gives each Object an instance id and a slot in a shared table, so a slot and generation pair can
 * refer to it without a raw pointer. Resolve returns the object only while the generations match;
 * marking it destroyed or deleting it changes the slot's generation.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slot 0 is never used, so a zero generation means "no target".
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
int nextInstanceId = 0;

}  // namespace

Object::Object() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(slots.size());
        slots.push_back(Slot{});
    }
    slots[slot_].object = this;
    generation_ = slots[slot_].generation;
    instanceId_ = ++nextInstanceId;
}

Object::~Object() {
    auto& slots = Slots();
    if (slot_ < slots.size() && slots[slot_].object == this) {
        slots[slot_].object = nullptr;
        // On wraparound the generation skips 0, which is reserved for "no target".
        if (++slots[slot_].generation == 0) slots[slot_].generation = 1;
        FreeSlots().push_back(slot_);
    }
}

void Object::MarkDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    auto& slots = Slots();
    // References go stale here, while the object still occupies its slot: one holding generation 1
    // stops resolving once the slot is at 2.
    if (++slots[slot_].generation == 0) slots[slot_].generation = 1;
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    auto& slots = Slots();
    if (slot == 0 || slot >= slots.size()) return nullptr;
    const Slot& s = slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

void Object::Destroy(Object* obj) {
    if (!obj || obj->destroyed_ || obj->destroyPending_) return;
    // Set before the virtual call, so a repeated or nested request for this object returns early.
    obj->destroyPending_ = true;
    obj->DestroyRequested(false);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj || obj->destroyed_ || obj->destroyPending_) return;
    obj->destroyPending_ = true;
    obj->DestroyRequested(true);
}

}  // namespace engine
