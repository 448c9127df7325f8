#pragma once
// Writing atlas pages as PNG files that are always 8-bit RGBA, so the game's loader meets one format.

#include <cstdint>
#include <vector>

#include "Bake.h"

namespace bake {

/// Writes `w * h` premultiplied ARGB pixels (native 32-bit words, as cairo keeps them) as straight-alpha RGBA.
void WritePng(const fs::path& file, int w, int h, const std::vector<std::uint32_t>& pixels);

}  // namespace bake
