#include "engine/platform/SdlRenderer.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/platform/GeometryClip.h"

namespace engine {
namespace {

// The draw list's vertices go to SDL as they are, read with strides.
static_assert(sizeof(Color) == sizeof(SDL_Color));
static_assert(offsetof(Vertex, position) == 0);

SDL_Rect ToSdl(const Rect& r) {
    int x0 = int(std::floor(r.x)), y0 = int(std::floor(r.y));
    int x1 = int(std::ceil(r.x + r.w)), y1 = int(std::ceil(r.y + r.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, std::string& error) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->renderer_.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!r->renderer_) {
        Log::Warning("No accelerated renderer ({}); drawing in software", SDL_GetError());
        r->renderer_.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    }
    if (!r->renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    if (!r->Setup(error)) return nullptr;
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Headless(int width, int height, std::string& error) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->headless_ = true;
    if (width > 0 && height > 0)
        r->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (r->surface_) r->renderer_.reset(SDL_CreateSoftwareRenderer(r->surface_.get()));
    if (!r->renderer_) {
        error = std::string("cannot create a headless renderer: ") + SDL_GetError();
        return nullptr;
    }
    if (!r->Setup(error)) return nullptr;
    return r;
}

bool SdlRenderer::Setup(std::string& error) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
        driver_ = info.name ? info.name : "";
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || driver_ == "software";
    }
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    // Texture 0 is one white pixel, so flat colour goes through the same call as sprites.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    SDL_Texture* t = SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!t) {
        error = std::string("cannot create a texture: ") + SDL_GetError();
        return false;
    }
    SDL_UpdateTexture(t, nullptr, white, 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures_[0] = Texture{SdlTextureHandle(t), 1, 1, {}};
    return true;
}

SdlRenderer::~SdlRenderer() = default;

SDL_Texture* SdlRenderer::MakeTexture(int width, int height, const std::uint8_t* rgba) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        Log::Error("Cannot create a {}x{} texture: {}", width, height, SDL_GetError());
        return nullptr;
    }
    if (rgba) SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textureBytes_ += std::size_t(width) * std::size_t(height) * 4;
    return t;
}

TextureId SdlRenderer::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    SDL_Texture* t = MakeTexture(width, height, rgba);
    if (!t) return 0;
    TextureId id = nextId_++;
    textures_[id] = Texture{SdlTextureHandle(t), width, height, {}};
    return id;
}

TextureId SdlRenderer::CreateTextureOnDemand(int width, int height, const TextureSource& source) {
    if (width <= 0 || height <= 0 || !source) return 0;
    TextureId id = nextId_++;
    textures_[id] = Texture{SdlTextureHandle(), width, height, source};
    return id;
}

void SdlRenderer::Realise(TextureId id, Texture& texture) {
    Image image;
    std::string error;
    if (!texture.source(image, error)) {
        Log::Error("Texture {} cannot be read: {}", id, error);
        texture.failed = true;
        return;
    }
    if (image.width != texture.width || image.height != texture.height) {
        Log::Error("Texture {} is {}x{}, not the {}x{} it was made for", id, image.width, image.height, texture.width,
                   texture.height);
        texture.failed = true;
        return;
    }
    texture.handle.reset(MakeTexture(image.width, image.height, image.rgba.data()));
    if (!texture.handle) texture.failed = true;
}

void SdlRenderer::ReleaseIdle() {
    // A few dozen textures: looking at each once a second costs nothing.
    if (frame_ % 60 != 0) return;
    bool released = false;
    for (auto& [id, texture] : textures_) {
        if (!texture.source || !texture.handle || frame_ - texture.lastDrawn < idleFrames_) continue;
        texture.handle.reset();
        textureBytes_ -= std::size_t(texture.width) * std::size_t(texture.height) * 4;
        released = true;
    }
#ifdef __GLIBC__
    // The driver's copies of large pages may sit inside the heap, which keeps freed memory for later; this
    // gives it back to the system, as the window's memory should shrink when a screen's art goes.
    if (released) malloc_trim(0);
#else
    (void)released;
#endif
}

void SdlRenderer::UpdateTexture(TextureId texture, int x, int y, int width, int height, const std::uint8_t* rgba) {
    auto it = textures_.find(texture);
    if (it == textures_.end() || texture == 0 || !it->second.handle) return;
    SDL_Rect area{x, y, width, height};
    if (SDL_UpdateTexture(it->second.handle.get(), &area, rgba, width * 4) != 0)
        Log::Error("Cannot update texture {}: {}", texture, SDL_GetError());
}

void SdlRenderer::DestroyTexture(TextureId texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end() || texture == 0) return;
    if (it->second.handle) textureBytes_ -= std::size_t(it->second.width) * std::size_t(it->second.height) * 4;
    textures_.erase(it);
}

Vec2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {float(w), float(h)};
}

void SdlRenderer::Render(const DrawList& list, Color clear) {
    SDL_Renderer* r = renderer_.get();
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(r);
    drawCalls_ = 0;
    ++frame_;
    ReleaseIdle();
    if (list.vertices.empty()) return;
    // The software renderer copies upright quads as blocks of pixels, cutting each corner down to
    // a whole pixel on its own, so sprite slices that meet between pixels would leave a seam. On
    // whole pixels the slices meet exactly.
    std::span<const Vertex> vertices = list.vertices;
    if (software_) {
        snappedVertices_.assign(list.vertices.begin(), list.vertices.end());
        for (Vertex& vertex : snappedVertices_)
            vertex.position = {std::round(vertex.position.x), std::round(vertex.position.y)};
        vertices = snappedVertices_;
    }
    const Vertex* v = vertices.data();
    const int stride = int(sizeof(Vertex));
    const int count = int(vertices.size());
    SDL_Texture* white = textures_[0].handle.get();
    const Vec2 output = OutputSize();
    for (const DrawCommand& c : list.commands) {
        if (c.indexCount == 0) continue;
        auto it = textures_.find(c.texture);
        if (it != textures_.end()) {
            Texture& t = it->second;
            t.lastDrawn = frame_;
            if (!t.handle && t.source && !t.failed) Realise(c.texture, t);
        }
        SDL_Texture* texture = it == textures_.end() ? white : it->second.handle.get();
        if (!texture) continue;  // its pixels could not be read, which was logged
        SDL_Rect clip = ToSdl(c.clip);
        // SDL treats an empty clip as no clip at all, so a command clipped away is skipped.
        if (c.clipped && (clip.w <= 0 || clip.h <= 0)) continue;
        int result = 0;
        if (software_) {
            // The software renderer gets every command cut to its clip (or else to the output)
            // and its large triangles halved: its triangle filler overflows on triangles that are
            // large beside the texel coordinates they reach, and then reads anywhere in memory.
            const Rect area = c.clipped ? Rect{float(clip.x), float(clip.y), float(clip.w), float(clip.h)}
                                        : Rect{0, 0, output.x, output.y};
            const Vec2 textureSize =
                it == textures_.end() ? Vec2{1, 1} : Vec2{float(it->second.width), float(it->second.height)};
            clipVertices_.clear();
            clipIndices_.clear();
            ClipTriangles(vertices, std::span(list.indices).subspan(c.firstIndex, c.indexCount), area, textureSize,
                          clipVertices_, clipIndices_);
            if (clipIndices_.empty()) continue;
            SDL_RenderSetClipRect(r, nullptr);
            const Vertex* cv = clipVertices_.data();
            result = SDL_RenderGeometryRaw(r, texture, &cv->position.x, stride,
                                           reinterpret_cast<const SDL_Color*>(&cv->color), stride, &cv->uv.x, stride,
                                           int(clipVertices_.size()), clipIndices_.data(), int(clipIndices_.size()), 4);
        } else {
            SDL_RenderSetClipRect(r, c.clipped ? &clip : nullptr);
            result = SDL_RenderGeometryRaw(r, texture, &v->position.x, stride,
                                           reinterpret_cast<const SDL_Color*>(&v->color), stride, &v->uv.x, stride,
                                           count, list.indices.data() + c.firstIndex, int(c.indexCount), 4);
        }
        if (result != 0) Log::Error("Drawing failed: {}", SDL_GetError());
        ++drawCalls_;
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderFlush(r);
}

std::vector<std::uint8_t> SdlRenderer::ReadPixels(int& width, int& height) {
    Vec2 size = OutputSize();
    width = int(size.x);
    height = int(size.y);
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
    if (pixels.empty() ||
        SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
        Log::Error("Cannot read the frame back: {}", SDL_GetError());
        width = height = 0;
        return {};
    }
    return pixels;
}

void SdlRenderer::Present() {
    if (!headless_) SDL_RenderPresent(renderer_.get());
}

}  // namespace engine
