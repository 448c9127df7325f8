/*
 * Turns a polyline into a strip of triangles: Emit places two vertices at each point, pushed to
 * either side along the mitre, and links neighbouring pairs into quads. Bounds pads the box around
 * the points by the longest mitre Emit can make, so the two must change together. The vertex and
 * index buffers are refilled on each Emit that draws.
 */
#include "engine/world/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/world/Node.h"

namespace engine {
namespace {

Vec2 Normalized(Vec2 v) {
    float length = v.Length();
    return length > 0 ? v / length : Vec2{};
}

Vec2 Perpendicular(Vec2 v) {
    return {-v.y, v.x};
}

}  // namespace

bool LineRenderer::Bounds(Rect& world) const {
    if (points.empty()) {
        world = {};
        return true;
    }
    const Affine& m = GetNode().WorldTransform();
    Vec2 p = m.Apply(points[0]);
    float x0 = p.x, x1 = p.x, y0 = p.y, y1 = p.y;
    for (Vec2 local : points) {
        p = m.Apply(local);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Mitres reach at most twice the half width past a point.
    Vec2 scale = GetNode().WorldScale();
    // Two full widths are the four half widths that Emit allows as reach; the larger axis scale is
    // never below the average used there.
    float pad = width * std::max(std::abs(scale.x), std::abs(scale.y)) * 2;
    world = {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
    return true;
}

void LineRenderer::Emit(DrawContext& context) {
    std::size_t n = points.size();
    if (n < 2 || width <= 0) return;
    Affine m = context.worldToScreen * GetNode().WorldTransform();
    Vec2 scale = GetNode().WorldScale();
    float half = width * 0.5f * context.camera.PixelsPerUnit() * (std::abs(scale.x) + std::abs(scale.y)) * 0.5f;

    vertices_.clear();
    indices_.clear();
    // The modulo lets a closed line wrap, and i + n - 1 names the previous point without going
    // below zero.
    auto at = [&](std::size_t i) { return m.Apply(points[i % n]); };
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 p = at(i);
        bool first = i == 0 && !closed, last = i == n - 1 && !closed;
        Vec2 in = first ? Vec2{} : Normalized(p - at(i + n - 1));
        Vec2 out = last ? Vec2{} : Normalized(at(i + 1) - p);
        Vec2 normal = Normalized(Perpendicular(in + out));
        float along = normal.x * Perpendicular(first ? out : in).x + normal.y * Perpendicular(first ? out : in).y;
        // A right-angle turn has along = 0.707, which puts the corner 1.41 half widths out.
        float reach = along > 0.25f ? half / along : half * 4;  // mitre limit of 4
        Vec2 offset = normal * reach;
        vertices_.push_back({p + offset, color, {0, 0}});
        vertices_.push_back({p - offset, color, {0, 1}});
    }
    std::size_t segments = closed ? n : n - 1;
    for (std::size_t s = 0; s < segments; ++s) {
        // Point s owns vertices 2s and 2s + 1; with 4 closed points the last segment joins 6 and 7
        // to 0 and 1.
        auto a = std::uint32_t(2 * s), b = std::uint32_t(2 * ((s + 1) % n));
        for (std::uint32_t i : {a, a + 1, b + 1, a, b + 1, b}) indices_.push_back(i);
    }
    context.list.AddTriangles(texture, vertices_, indices_);
}

}  // namespace engine
