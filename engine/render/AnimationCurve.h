#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// One key of a curve; tangents are slopes (value per second). An infinite tangent holds the value as a step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A curve of Hermite segments between keys sorted by time; outside the keys it holds the end values.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Keeps the keys sorted; a key at the time of an existing key replaces it. Returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);
    bool TryGetKey(int index, Keyframe& out) const;

    int Length() const { return static_cast<int>(keys_.size()); }
    const std::vector<Keyframe>& Keys() const { return keys_; }
    // Time of the last key (0 for an empty curve): the duration of anything played by the curve.
    float LastKeyTime() const;

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
