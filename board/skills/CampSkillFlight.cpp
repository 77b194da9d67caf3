/*
 * Computes a curved path that bends to one side through a control point; the constructor fixes
 * that point and At samples the curve.
 */
#include "board/skills/CampSkillFlight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

CampSkillFlight::CampSkillFlight(engine::Vector3 start, engine::Vector3 end, float side)
    : start_(start), end_(end) {
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A flight onto its own start has no direction: it goes straight.
    const float px = length > 0 ? -dy / length : 0.0f;
    const float py = length > 0 ? dx / length : 0.0f;
    // The midpoint is pushed sideways by a fifth of the length: from (0, 0) to (10, 0), side 1
    // puts the control point at (5, 2) and side -1 at (5, -2).
    control_ = engine::Vector3{start.x + dx / 2 + side * px * length / 5,
                               start.y + dy / 2 + side * py * length / 5, std::fabs(end.z - start.z) * 0.5f};
}

engine::Vector3 CampSkillFlight::At(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    // Two segments, the end points doubled.
    const engine::Vector3 p[4] = {start_, start_, control_, end_};
    const engine::Vector3 q[4] = {start_, control_, end_, end_};
    const engine::Vector3* s = t < 0.5f ? p : q;
    const float u = t < 0.5f ? t * 2 : (t - 0.5f) * 2;
    // A Catmull-Rom spline running from b at u = 0 to c at u = 1, so the path passes the start at
    // t = 0, the control point at 0.5 and the end at 1.
    auto spline = [u](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u * u +
                       (-a + 3 * b - 3 * c + d) * u * u * u);
    };
    return {spline(s[0].x, s[1].x, s[2].x, s[3].x), spline(s[0].y, s[1].y, s[2].y, s[3].y),
            spline(s[0].z, s[1].z, s[2].z, s[3].z)};
}

float CampSkillFlight::RandomSide() {
    return engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
}
