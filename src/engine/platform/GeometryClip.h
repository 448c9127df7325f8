#pragma once
// Cuts triangles to a rectangle on the CPU.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/world/DrawList.h"

namespace engine {

/// Appends to `outVertices`/`outIndices` the parts of the indexed triangles that lie inside
/// `clip` (output pixels, y down), interpolating position, colour and texture coordinates.
/// The software renderer needs this: its own clipping of triangles loses some rectangles, and
/// its triangle filler interpolates in 32-bit sums that overflow on large triangles. So every
/// triangle that is not half of an upright rectangle is also halved until it fits the filler
/// on a texture of `textureSize` texels (see FitsTriangleFiller).
void ClipTriangles(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, const Rect& clip,
                   Vec2 textureSize, std::vector<Vertex>& outVertices, std::vector<int>& outIndices);

/// Whether the software renderer's triangle filler draws this triangle right. It weighs each
/// pixel by its share of the triangle's doubled area on half pixels, and sums weights times
/// texel coordinates (and colour channels, which it interpolates alike) in 32-bit ints, so those
/// sums must stay within range, or the texel it reads lands anywhere in memory.
bool FitsTriangleFiller(const Vertex& a, const Vertex& b, const Vertex& c, Vec2 textureSize);

}  // namespace engine
