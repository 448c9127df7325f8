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

// When triangles t and t + 1 (indices i[0..5]) are the two halves of an upright rectangle whose
// texture runs along its sides and whose colour is one, gives its corners in the order
// top left, top right, bottom right, bottom left.
bool AsRectangle(std::span<const Vertex> vertices, const std::uint32_t* i, Vertex (&corners)[4]) {
    std::uint32_t ids[4];
    int n = 0;
    for (int k = 0; k < 6; ++k)
        if (std::find(ids, ids + n, i[k]) == ids + n) {
            if (n == 4) return false;
            ids[n++] = i[k];
        }
    if (n != 4 || i[0] == i[1] || i[1] == i[2] || i[0] == i[2] || i[3] == i[4] || i[4] == i[5] || i[3] == i[5])
        return false;
    float minX = vertices[ids[0]].position.x, maxX = minX, minY = vertices[ids[0]].position.y, maxY = minY;
    for (std::uint32_t id : ids) {
        const Vec2 p = vertices[id].position;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    if (minX == maxX || minY == maxY) return false;
    bool seen[4] = {};
    int lone[2], lones = 0;  // the corners that only one of the triangles has
    for (std::uint32_t id : ids) {
        const Vertex& v = vertices[id];
        const bool left = v.position.x == minX, top = v.position.y == minY;
        if (!left && v.position.x != maxX) return false;
        if (!top && v.position.y != maxY) return false;
        const int corner = top ? (left ? 0 : 1) : (left ? 3 : 2);
        if (seen[corner]) return false;
        seen[corner] = true;
        corners[corner] = v;
        if (std::count(i, i + 6, id) == 1) lone[lones++ & 1] = corner;
    }
    // The two must meet along a diagonal, or they overlap and leave a corner bare.
    if (lones != 2 || (lone[0] + 2) % 4 != lone[1]) return false;
    const auto same = [](Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    for (int k = 1; k < 4; ++k)
        if (!same(corners[k].color, corners[0].color)) return false;
    // The texture must run along the sides: u changes only across, v only down.
    return corners[0].uv.y == corners[1].uv.y && corners[3].uv.y == corners[2].uv.y &&
           corners[0].uv.x == corners[3].uv.x && corners[1].uv.x == corners[2].uv.x;
}

// Cuts an upright rectangle to the clip and appends it as one quad of two triangles sharing
// a diagonal, as the unclipped sprites are drawn.
void AppendClippedRectangle(const Vertex (&c)[4], float x0, float y0, float x1, float y1,
                            std::vector<Vertex>& outVertices, std::vector<int>& outIndices) {
    const float left = c[0].position.x, right = c[1].position.x, top = c[0].position.y, bottom = c[3].position.y;
    const float l = std::max(left, x0), r = std::min(right, x1), t = std::max(top, y0), b = std::min(bottom, y1);
    if (l >= r || t >= b) return;
    // A side the clip does not cut keeps its own texture coordinate to the last bit.
    const auto u = [&](float x) {
        return x == left    ? c[0].uv.x
               : x == right ? c[1].uv.x
                            : c[0].uv.x + (c[1].uv.x - c[0].uv.x) * (x - left) / (right - left);
    };
    const auto v = [&](float y) {
        return y == top      ? c[0].uv.y
               : y == bottom ? c[3].uv.y
                             : c[0].uv.y + (c[3].uv.y - c[0].uv.y) * (y - top) / (bottom - top);
    };
    const int base = int(outVertices.size());
    outVertices.push_back({{l, t}, c[0].color, {u(l), v(t)}});
    outVertices.push_back({{r, t}, c[0].color, {u(r), v(t)}});
    outVertices.push_back({{r, b}, c[0].color, {u(r), v(b)}});
    outVertices.push_back({{l, b}, c[0].color, {u(l), v(b)}});
    for (int k : {0, 1, 2, 0, 2, 3}) outIndices.push_back(base + k);
}

// The point halfway between two vertices, the same whichever comes first, so that two
// triangles halving their shared edge meet at one point.
Vertex Midpoint(const Vertex& a, const Vertex& b) {
    auto mix = [](std::uint8_t x, std::uint8_t y) { return std::uint8_t((int(x) + int(y) + 1) / 2); };
    return {
        (a.position + b.position) * 0.5f,
        {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
        (a.uv + b.uv) * 0.5f};
}

// Appends a triangle, halved across its longest edge as often as the triangle filler needs.
// Each halving halves the area and narrows the texels, and a cut triangle lies within the
// output, so some twenty halvings do; a triangle whose corners are not numbers is left out.
void AppendFitted(const Vertex& a, const Vertex& b, const Vertex& c, Vec2 textureSize, std::vector<Vertex>& outVertices,
                  std::vector<int>& outIndices, int halvings = 0) {
    if (FitsTriangleFiller(a, b, c, textureSize)) {
        const int base = int(outVertices.size());
        outVertices.insert(outVertices.end(), {a, b, c});
        for (int k = 0; k < 3; ++k) outIndices.push_back(base + k);
        return;
    }
    if (++halvings > 32 || !std::isfinite(a.position.x + a.position.y + b.position.x + b.position.y + c.position.x +
                                          c.position.y + a.uv.x + a.uv.y + b.uv.x + b.uv.y + c.uv.x + c.uv.y))
        return;
    const auto length = [](const Vertex& p, const Vertex& q) {
        const Vec2 d = q.position - p.position;
        return d.x * d.x + d.y * d.y;
    };
    const float ab = length(a, b), bc = length(b, c), ca = length(c, a);
    if (ab >= bc && ab >= ca) {
        const Vertex m = Midpoint(a, b);
        AppendFitted(a, m, c, textureSize, outVertices, outIndices, halvings);
        AppendFitted(m, b, c, textureSize, outVertices, outIndices, halvings);
    } else if (bc >= ca) {
        const Vertex m = Midpoint(b, c);
        AppendFitted(a, b, m, textureSize, outVertices, outIndices, halvings);
        AppendFitted(a, m, c, textureSize, outVertices, outIndices, halvings);
    } else {
        const Vertex m = Midpoint(c, a);
        AppendFitted(a, b, m, textureSize, outVertices, outIndices, halvings);
        AppendFitted(m, b, c, textureSize, outVertices, outIndices, halvings);
    }
}

}  // namespace

bool FitsTriangleFiller(const Vertex& a, const Vertex& b, const Vertex& c, Vec2 textureSize) {
    // The doubled area on half pixels is four times the doubled area in pixels.
    const double ux = double(b.position.x) - a.position.x, uy = double(b.position.y) - a.position.y;
    const double vx = double(c.position.x) - a.position.x, vy = double(c.position.y) - a.position.y;
    const double doubledArea = std::abs(ux * vy - uy * vx) * 4.0;
    // Each texel coordinate is summed as one corner's texel times the area plus the weighted
    // steps to the other corners, so the largest texel and the span both count.
    const auto reach = [](float p, float q, float r, float size) {
        const float high = std::max({p, q, r});
        return (high + high - std::min({p, q, r})) * double(size);
    };
    const double steps = std::max(
        {reach(a.uv.x, b.uv.x, c.uv.x, textureSize.x), reach(a.uv.y, b.uv.y, c.uv.y, textureSize.y), 2.0 * 255.0});
    // Two steps of slack for the rounding of the corners.
    return doubledArea * (steps + 2.0) < 2147483647.0;
}

void ClipTriangles(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, const Rect& clip,
                   Vec2 textureSize, std::vector<Vertex>& outVertices, std::vector<int>& outIndices) {
    const float x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.w, y1 = clip.y + clip.h;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        // An upright rectangle stays one: the software renderer copies such a quad as a block of
        // pixels, while its triangle filler reads outside the texture for large triangles far
        // down a big atlas page.
        Vertex corners[4];
        if (t + 5 < indices.size() && AsRectangle(vertices, &indices[t], corners)) {
            AppendClippedRectangle(corners, x0, y0, x1, y1, outVertices, outIndices);
            t += 3;
            continue;
        }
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
        for (int k = 1; k + 1 < n; ++k)
            AppendFitted(result[0], result[k], result[k + 1], textureSize, outVertices, outIndices);
    }
}

}  // namespace engine
