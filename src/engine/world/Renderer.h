#pragma once
// The drawing device as the world and the interface see it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/DrawList.h"
#include "engine/world/Image.h"

namespace engine {

/// Draws a frame's DrawList and owns textures.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    /// Creates a texture from straight RGBA8 pixels, rows top to bottom.
    virtual TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) = 0;
    /// Hands a texture's pixels to `rows` (in one band or several); false with a reason when they cannot be had.
    using TextureSource = std::function<bool(const ImageRows& rows, std::string& error)>;
    /// A texture of this size whose pixels are read from `source` only when a frame first draws it,
    /// so that pictures never shown take no memory. A renderer that cannot wait reads them at once
    /// and returns 0 when that fails.
    virtual TextureId CreateTextureOnDemand(int width, int height, const TextureSource& source) {
        Image image;
        image.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
        int next = 0;
        auto rows = [&](int w, int h, int first, int count, const std::uint8_t* rgba) {
            if (w != width || h != height || first != next || count <= 0 || first + count > height) return false;
            std::copy(rgba, rgba + std::size_t(count) * std::size_t(width) * 4,
                      image.rgba.begin() + std::ptrdiff_t(first) * width * 4);
            next = first + count;
            return true;
        };
        std::string error;
        if (!source(rows, error) || next != height) return 0;
        return CreateTexture(width, height, image.rgba.data());
    }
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
