#pragma once
// The drawing device as the world and the interface see it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/DrawList.h"

namespace engine {

/// Draws a frame's DrawList and owns textures.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    /// Creates a texture from straight RGBA8 pixels, rows top to bottom.
    virtual TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) = 0;
    virtual void UpdateTexture(TextureId texture, int x, int y, int width, int height, const std::uint8_t* rgba) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    /// Output size in pixels.
    virtual Vec2 OutputSize() const = 0;
    virtual void Render(const DrawList& list, Color clear) = 0;
    /// The last rendered frame as RGBA8 rows, top to bottom; empty when not supported.
    virtual std::vector<std::uint8_t> ReadPixels(int& width, int& height) = 0;
    virtual std::size_t TextureBytes() const = 0;
};

}  // namespace engine
