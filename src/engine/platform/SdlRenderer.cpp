#include "engine/platform/SdlRenderer.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>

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

// Whether any of the command's triangles reach into the output (and its clip): one that lies wholly
// outside draws nothing, so its texture need not be read for it.
bool ReachesOutput(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, const DrawCommand& c,
                   Vec2 output) {
    float x0 = 0, y0 = 0, x1 = output.x, y1 = output.y;
    if (c.clipped) {
        x0 = std::max(x0, c.clip.x);
        y0 = std::max(y0, c.clip.y);
        x1 = std::min(x1, c.clip.Right());
        y1 = std::min(y1, c.clip.Top());
    }
    float lowX = std::numeric_limits<float>::max(), lowY = lowX;
    float highX = std::numeric_limits<float>::lowest(), highY = highX;
    for (std::uint32_t i : indices.subspan(c.firstIndex, c.indexCount)) {
        Vec2 p = vertices[i].position;
        lowX = std::min(lowX, p.x);
        lowY = std::min(lowY, p.y);
        highX = std::max(highX, p.x);
        highY = std::max(highY, p.y);
    }
    return lowX < x1 && highX > x0 && lowY < y1 && highY > y0;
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
    // The pixels go to the texture a band at a time as they are read, so a large page is never held twice.
    SdlTextureHandle made(MakeTexture(texture.width, texture.height, nullptr));
    const std::size_t bytes = std::size_t(texture.width) * std::size_t(texture.height) * 4;
    if (!made) {
        texture.failed = true;
        return;
    }
    std::string error, refused;
    int next = 0;
    auto rows = [&](int width, int height, int first, int count, const std::uint8_t* rgba) {
        if (width != texture.width || height != texture.height) {
            refused =
                fmt::format("it is {}x{}, not the {}x{} it was made for", width, height, texture.width, texture.height);
            return false;
        }
        if (first != next || count <= 0 || first + count > height) {
            refused = fmt::format("its rows came out of order ({} after {})", first, next);
            return false;
        }
        SDL_Rect band{0, first, width, count};
        SDL_UpdateTexture(made.get(), &band, rgba, width * 4);
        next = first + count;
        return true;
    };
    bool read = texture.source(rows, error);
    if (read && next != texture.height) refused = fmt::format("it ends after {} of its {} rows", next, texture.height);
    if (!read || !refused.empty()) {
        Log::Error("Texture {} cannot be read: {}", id, refused.empty() ? error : refused);
        textureBytes_ -= bytes;
        texture.failed = true;
        return;
    }
    texture.handle = std::move(made);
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
    if (released) GiveBackHeap();
}

void SdlRenderer::GiveBackHeap() {
#ifdef __GLIBC__
    // Pages are decoded into the heap, and the driver's copies of large pages may sit there too; the heap
    // keeps what is freed for later, so a page just read, or a screen's art given back, would otherwise
    // stay in the window's memory as if it were still held.
    malloc_trim(0);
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
    bool realised = false;
    const Vec2 output = OutputSize();
    for (const DrawCommand& c : list.commands) {
        if (c.indexCount == 0 || !ReachesOutput(vertices, list.indices, c, output)) continue;
        auto it = textures_.find(c.texture);
        if (it != textures_.end()) {
            Texture& t = it->second;
            t.lastDrawn = frame_;
            if (!t.handle && t.source && !t.failed) {
                Realise(c.texture, t);
                realised = true;
            }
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
    if (realised) GiveBackHeap();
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
