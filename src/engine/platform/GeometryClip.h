#pragma once
// Cuts triangles to a rectangle on the CPU.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/world/DrawList.h"

namespace engine {

/// Appends to `outVertices`/`outIndices` the parts of the indexed triangles that lie inside
/// `clip` (output pixels, y down), interpolating position, colour and texture coordinates.
/// The software renderer needs this: its own clipping of triangles loses some rectangles.
void ClipTriangles(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, const Rect& clip,
                   std::vector<Vertex>& outVertices, std::vector<int>& outIndices);

}  // namespace engine
