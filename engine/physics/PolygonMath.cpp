/*
 * Decides whether a point is in a polygon by counting the edges crossed by a ray towards positive
 * x, after accepting points on an edge within a small tolerance.
 */
#include "engine/physics/PolygonMath.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool OnSegment(Vector2 a, Vector2 b, Vector2 p) {
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    float len = std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    // The cross product grows with edge length, so the tolerance does too.
    if (std::fabs(cross) > 1e-5f * std::max(len, 1.0f)) return false;
    return p.x >= std::min(a.x, b.x) - 1e-5f && p.x <= std::max(a.x, b.x) + 1e-5f &&
           p.y >= std::min(a.y, b.y) - 1e-5f && p.y <= std::max(a.y, b.y) + 1e-5f;
}

}  // namespace

bool PointInPolygon(const Vector2* pts, std::size_t n, Vector2 p) {
    if (n < 3) return false;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        if (OnSegment(pts[j], pts[i], p)) return true;
        // Horizontal edges never count as crossing, so the division below cannot be by zero.
        bool crosses = (pts[i].y > p.y) != (pts[j].y > p.y);
        if (crosses) {
            float x = pts[j].x + (p.y - pts[j].y) * (pts[i].x - pts[j].x) / (pts[i].y - pts[j].y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

}  // namespace engine
