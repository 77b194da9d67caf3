#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

// A point on the Catmull-Rom curve through p1 and p2 (p0 and p3 shape it), at s in 0..1.
template <class Point>
Point CatmullRom(const Point& p0, const Point& p1, const Point& p2, const Point& p3, float s) {
    float s2 = s * s;
    float s3 = s2 * s;
    return (p1 * 2.0f + (p2 - p0) * s + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * s2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * s3) *
           0.5f;
}

// Moves a point from where it is when the tween starts through the waypoints along a Catmull-Rom curve, at
// an even speed along the curve. `length` measures a difference of two points.
template <class Point>
class PathTween final : public TweenCore {
  public:
    using Getter = std::function<Point()>;
    using Setter = std::function<void(Point)>;
    using Length = std::function<float(const Point&)>;

    PathTween(Getter getter, Setter setter, std::vector<Point> waypoints, double seconds, Length length)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          waypoints_(std::move(waypoints)),
          length_(std::move(length)) {
        duration = seconds > 0.0 ? seconds : 0.0;
    }

  protected:
    void Startup() override {
        points_.clear();
        points_.push_back(getter_ ? getter_() : Point{});
        points_.insert(points_.end(), waypoints_.begin(), waypoints_.end());
        // Samples of the curve and the distance along it to each.
        samples_.clear();
        distances_.clear();
        samples_.push_back(points_.front());
        distances_.push_back(0.0f);
        for (size_t segment = 0; segment + 1 < points_.size(); ++segment) {
            for (int step = 1; step <= kSamplesPerSegment; ++step) {
                Point p = At(segment, static_cast<float>(step) / kSamplesPerSegment);
                distances_.push_back(distances_.back() + (length_ ? length_(p - samples_.back()) : 0.0f));
                samples_.push_back(p);
            }
        }
    }

    void Apply(float fraction) override {
        if (!setter_ || samples_.empty()) return;
        if (samples_.size() == 1 || distances_.back() <= 0.0f) {
            setter_(fraction >= 1.0f ? samples_.back() : samples_.front());
            return;
        }
        float wanted = fraction * distances_.back();
        if (wanted <= 0.0f || wanted >= distances_.back()) {
            // Overshooting eases run on along the end segments' directions.
            size_t a = wanted <= 0.0f ? 0 : samples_.size() - 2;
            float span = distances_[a + 1] - distances_[a];
            float s = span > 0.0f ? (wanted - distances_[a]) / span : 0.0f;
            setter_(samples_[a] + (samples_[a + 1] - samples_[a]) * s);
            return;
        }
        size_t b = static_cast<size_t>(std::upper_bound(distances_.begin(), distances_.end(), wanted) -
                                       distances_.begin());
        size_t sample = std::min(b, samples_.size() - 1);
        size_t a = sample - 1;
        float span = distances_[sample] - distances_[a];
        float s = span > 0.0f ? (wanted - distances_[a]) / span : 0.0f;
        // Back onto the curve itself between the two samples.
        size_t segment = a / kSamplesPerSegment;
        float local = (static_cast<float>(a % kSamplesPerSegment) + s) / kSamplesPerSegment;
        setter_(At(segment, local));
    }

  private:
    static constexpr int kSamplesPerSegment = 16;

    Point At(size_t segment, float s) const {
        size_t last = points_.size() - 1;
        const Point& p1 = points_[segment];
        const Point& p2 = points_[std::min(segment + 1, last)];
        const Point& p0 = segment == 0 ? p1 : points_[segment - 1];
        const Point& p3 = segment + 2 > last ? p2 : points_[segment + 2];
        return CatmullRom(p0, p1, p2, p3, s);
    }

    Getter getter_;
    Setter setter_;
    std::vector<Point> waypoints_;
    Length length_;
    std::vector<Point> points_;
    std::vector<Point> samples_;
    std::vector<float> distances_;
};

}  // namespace engine
