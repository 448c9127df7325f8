#pragma once
// The smallest axis-aligned rectangle round a set of points.

#include <algorithm>
#include <span>

#include "engine/core/Math.h"

namespace engine {

/// The rectangle that just holds every point; empty at the origin for no points.
inline Rect BoundsOf(std::span<const Vec2> points) {
    if (points.empty()) return {};
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const Vec2& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
