#pragma once
// What a frame draws: textured triangles in canvas pixels, batched by texture and clip.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A texture known to the renderer; 0 is the built-in white pixel used for flat colour.
using TextureId = std::uint32_t;

struct Vertex {
    Vec2 position;  // output pixels, y down (the renderer's space)
    Color color;
    Vec2 uv;  // 0..1 across the texture
};

/// A run of triangles that share one texture and one clip rectangle.
struct DrawCommand {
    TextureId texture = 0;
    bool clipped = false;
    Rect clip;  // output pixels, y down
    std::uint32_t firstIndex = 0, indexCount = 0;
};

/// The frame's geometry in drawing order. Consecutive quads with the same texture and clip
/// merge into one command, so the number of commands is the number of draw calls.
class DrawList {
public:
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        clips_.clear();
        missingSpriteDraws = 0;
    }

    /// Appends a quad given its four corners (top left, top right, bottom right, bottom left)
    /// and the matching texture coordinates.
    void AddQuad(TextureId texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color) {
        Command(texture);
        auto base = std::uint32_t(vertices.size());
        for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], color, uvs[i]});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
        commands.back().indexCount += 6;
    }

    /// Appends arbitrary triangles (three indices each, into `points`).
    void AddTriangles(TextureId texture, std::span<const Vertex> points, std::span<const std::uint32_t> tris) {
        Command(texture);
        auto base = std::uint32_t(vertices.size());
        vertices.insert(vertices.end(), points.begin(), points.end());
        for (auto i : tris) indices.push_back(base + i);
        commands.back().indexCount += std::uint32_t(tris.size());
    }

    void PushClip(Rect clip) { clips_.push_back(clips_.empty() ? clip : Intersect(clips_.back(), clip)); }
    void PopClip() {
        if (!clips_.empty()) clips_.pop_back();
    }

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand> commands;
    /// Placeholders drawn this frame for sprites that no atlas holds; the audit fails on any.
    std::uint32_t missingSpriteDraws = 0;

private:
    static Rect Intersect(Rect a, Rect b) {
        float x0 = a.x > b.x ? a.x : b.x, y0 = a.y > b.y ? a.y : b.y;
        float x1 = a.Right() < b.Right() ? a.Right() : b.Right(), y1 = a.Top() < b.Top() ? a.Top() : b.Top();
        return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
    }
    void Command(TextureId texture) {
        bool clipped = !clips_.empty();
        Rect clip = clipped ? clips_.back() : Rect{};
        if (!commands.empty()) {
            const DrawCommand& last = commands.back();
            if (last.texture == texture && last.clipped == clipped && last.clip == clip) return;
        }
        commands.push_back({texture, clipped, clip, std::uint32_t(indices.size()), 0});
    }

    std::vector<Rect> clips_;
};

}  // namespace engine
