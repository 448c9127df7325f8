/*
 * Implements IRenderer without drawing: CreateTexture records each size under a rising id,
 * DestroyTexture forgets it, and TextureBytes adds up what is still alive.
 */
#pragma once
// A renderer that only keeps books, for tests that load textures without a device.

#include <map>

#include "engine/world/Renderer.h"

namespace engine::fakes {

class CountingRenderer : public IRenderer {
public:
    TextureId CreateTexture(int width, int height, const std::uint8_t*) override {
        sizes[next] = {float(width), float(height)};
        return next++;
    }
    void UpdateTexture(TextureId, int, int, int, int, const std::uint8_t*) override {}
    void DestroyTexture(TextureId texture) override { sizes.erase(texture); }
    Vec2 OutputSize() const override { return {750, 1560}; }
    void Render(const DrawList&, Color) override {}
    std::vector<std::uint8_t> ReadPixels(int& width, int& height) override {
        width = height = 0;
        return {};
    }
    std::size_t TextureBytes() const override {
        std::size_t bytes = 0;
        // Four bytes per pixel, so a 64 x 64 texture counts as 16384.
        for (auto& [id, size] : sizes) bytes += std::size_t(size.x * size.y * 4);
        return bytes;
    }

    std::map<TextureId, Vec2> sizes;
    // Starts at 1, so id 0 is not handed out first; destroyed ids are not reused.
    TextureId next = 1;
};

}  // namespace engine::fakes
