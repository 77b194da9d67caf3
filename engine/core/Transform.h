#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, rotation (a z angle in degrees, counter-clockwise) and scale of an object, relative to its
// parent. World values are computed through the parents on each read.
class Transform : public Component {
  public:
    Transform* parent() const;
    // Moves the object under parent (none: a root of its current scene), last among the siblings. With
    // worldPositionStays the world position, rotation and scale are kept, else the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        Touch();
    }
    Vector3 position() const;
    void SetPosition(Vector3 p);

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        if (s == localScale_) return;
        localScale_ = s;
        Touch();
    }
    // Product of the scales up the hierarchy (rotation does not skew it).
    Vector3 lossyScale() const;

    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        if (degrees == localRotation_) return;
        localRotation_ = degrees;
        Touch();
    }
    float rotation() const;
    void SetRotation(float degrees);

    // Local to world and back, for points.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    int childCount() const;
    Transform* GetChild(int index) const;
    // A direct child by name, or a path "a/b/c"; inactive children count.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root() const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    // Change stamps: one counter for every transform, raised by each change of local values or parent.
    // WorldChangeStamp is the latest stamp of this transform and its ancestors (each change is pushed down
    // its subtree), so a cached world value taken at stamp S is still right while WorldChangeStamp() <= S.
    static uint64_t LastChangeStamp() { return lastStamp_; }
    static uint64_t NextChangeStamp() { return ++lastStamp_; }
    uint64_t WorldChangeStamp() const { return worldStamp_; }

    // A watched transform (tag not 0, given by its watcher) lists itself once in WatchedChanges when its
    // world values change or when ReportChange is called, until the watcher takes the list.
    void SetWatchTag(uint32_t tag) { watchTag_ = tag; }
    uint32_t watchTag() const { return watchTag_; }
    void ReportChange() {
        if (watchTag_ != 0 && !watchListed_) ListWatched();
    }
    static const std::vector<Transform*>& WatchedChanges();
    // Empties the list (its transforms may list themselves again).
    static void TakeWatchedChanges(std::vector<Transform*>& out);
    ~Transform() override;

  protected:
    void DestroyRequested(bool immediate) override;

  private:
    void Touch();
    void PushWorldStamp(uint64_t stamp);
    void ListWatched();

    static inline uint64_t lastStamp_ = 0;
    uint64_t worldStamp_ = 0;
    uint32_t watchTag_ = 0;
    bool watchListed_ = false;
    Vector3 localPosition_;
    Vector3 localScale_ = Vector3::one;
    float localRotation_ = 0;
};

}  // namespace engine
