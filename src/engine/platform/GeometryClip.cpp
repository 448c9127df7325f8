#include "engine/platform/GeometryClip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return std::uint8_t(std::lround(float(x) + (float(y) - float(x)) * t));
    };
    return {
        a.position + (b.position - a.position) * t,
        {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
        a.uv + (b.uv - a.uv) * t};
}

// Keeps the part of a convex polygon on the inner side of one edge: axis 0 is x, 1 is y;
// `keepAbove` keeps coordinates >= limit, otherwise <= limit.
int ClipEdge(const Vertex* in, int count, Vertex* out, int axis, float limit, bool keepAbove) {
    auto inside = [&](const Vertex& v) {
        float c = axis == 0 ? v.position.x : v.position.y;
        return keepAbove ? c >= limit : c <= limit;
    };
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Vertex& a = in[i];
        const Vertex& b = in[(i + 1) % count];
        bool ia = inside(a), ib = inside(b);
        if (ia) out[n++] = a;
        if (ia != ib) {
            float ca = axis == 0 ? a.position.x : a.position.y, cb = axis == 0 ? b.position.x : b.position.y;
            out[n++] = Lerp(a, b, (limit - ca) / (cb - ca));
        }
    }
    return n;
}

}  // namespace

void ClipTriangles(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, const Rect& clip,
                   std::vector<Vertex>& outVertices, std::vector<int>& outIndices) {
    const float x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.w, y1 = clip.y + clip.h;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        // A triangle gains at most one vertex per edge it is cut by.
        Vertex a[7], b[7];
        for (int k = 0; k < 3; ++k) a[k] = vertices[indices[t + std::size_t(k)]];
        float minX = std::min({a[0].position.x, a[1].position.x, a[2].position.x});
        float maxX = std::max({a[0].position.x, a[1].position.x, a[2].position.x});
        float minY = std::min({a[0].position.y, a[1].position.y, a[2].position.y});
        float maxY = std::max({a[0].position.y, a[1].position.y, a[2].position.y});
        if (maxX <= x0 || minX >= x1 || maxY <= y0 || minY >= y1) continue;
        int n = 3;
        const Vertex* result = a;
        if (minX < x0 || maxX > x1 || minY < y0 || maxY > y1) {
            n = ClipEdge(a, n, b, 0, x0, true);
            n = ClipEdge(b, n, a, 0, x1, false);
            n = ClipEdge(a, n, b, 1, y0, true);
            n = ClipEdge(b, n, a, 1, y1, false);
        }
        if (n < 3) continue;
        int base = int(outVertices.size());
        outVertices.insert(outVertices.end(), result, result + n);
        for (int k = 1; k + 1 < n; ++k) {
            outIndices.push_back(base);
            outIndices.push_back(base + k);
            outIndices.push_back(base + k + 1);
        }
    }
}

}  // namespace engine
