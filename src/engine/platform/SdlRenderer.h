#pragma once
// The drawing device on SDL's 2D renderer.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/platform/SdlHandles.h"
#include "engine/world/Renderer.h"

namespace engine {

/// Draws DrawLists with batched triangle calls, one per command, with straight alpha blending
/// and linear filtering. It runs on a window (accelerated when it can, in software otherwise) or
/// headless on a memory surface for the driver and for shots, which needs no display at all.
class SdlRenderer : public IRenderer {
public:
    /// Draws into the window; null with a reason when no renderer can be made.
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, std::string& error);
    /// Draws into memory of that many pixels with the software renderer; its size is fixed.
    static std::unique_ptr<SdlRenderer> Headless(int width, int height, std::string& error);
    ~SdlRenderer() override;

    TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) override;
    /// The texture is made, and counted in TextureBytes, by the first Render that draws it. When its
    /// pixels cannot be read, or are not of the promised size, that is logged once and the commands
    /// that use it draw nothing. Once no Render has drawn it for `IdleFrames()` frames its pixels are
    /// given back, and the next Render that draws it reads them again.
    TextureId CreateTextureOnDemand(int width, int height, const TextureSource& source) override;
    void UpdateTexture(TextureId texture, int x, int y, int width, int height, const std::uint8_t* rgba) override;
    void DestroyTexture(TextureId texture) override;
    Vec2 OutputSize() const override;
    void Render(const DrawList& list, Color clear) override;
    /// Reads what the last Render drew (call it before Present on a window).
    std::vector<std::uint8_t> ReadPixels(int& width, int& height) override;
    std::size_t TextureBytes() const override { return textureBytes_; }

    /// Shows the frame on the window; nothing to do headless.
    void Present();
    /// Draw calls made by the last Render.
    std::size_t DrawCalls() const { return drawCalls_; }
    bool IsSoftware() const { return software_; }
    /// How many frames a texture made on demand stays in memory undrawn (10 s at 60 frames a second:
    /// a screen closed for longer, or the title once the stage is up, takes no memory).
    std::uint64_t IdleFrames() const { return idleFrames_; }
    void SetIdleFrames(std::uint64_t frames) { idleFrames_ = frames; }
    const std::string& DriverName() const { return driver_; }

private:
    struct Texture {
        SdlTextureHandle handle;  // null while the pixels wait for a draw, or after they failed
        int width = 0, height = 0;
        TextureSource source;  // where a texture made on demand reads its pixels, again after a release
        bool failed = false;   // its pixels could not be read, which was logged
        std::uint64_t lastDrawn = 0;
    };
    SdlRenderer() = default;
    bool Setup(std::string& error);
    SDL_Texture* MakeTexture(int width, int height, const std::uint8_t* rgba);
    /// Reads a waiting texture's pixels; the texture stays empty when that fails.
    void Realise(TextureId id, Texture& texture);
    /// Gives back the pixels of textures made on demand that have not been drawn for a while.
    void ReleaseIdle();
    /// Returns the heap's free memory to the system.
    static void GiveBackHeap();

    SdlSurfaceHandle surface_;  // the headless target (declared first: the renderer goes before it)
    SdlRendererHandle renderer_;
    std::unordered_map<TextureId, Texture> textures_;
    std::vector<Vertex> clipVertices_;     // software clipping's scratch, kept between frames
    std::vector<Vertex> snappedVertices_;  // the frame's vertices on whole pixels, for the software renderer
    std::vector<int> clipIndices_;
    TextureId nextId_ = 1;
    std::size_t textureBytes_ = 0, drawCalls_ = 0;
    std::uint64_t frame_ = 0, idleFrames_ = 600;
    bool software_ = false, headless_ = false;
    std::string driver_;
};

}  // namespace engine
