#include "engine/platform/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstring>
#include <fstream>

#include "engine/platform/SdlHandles.h"

namespace engine {

bool SdlImageDecoder::Decode(const std::filesystem::path& file, Image& out, std::string& error) {
    SdlSurfaceHandle loaded(IMG_Load(file.string().c_str()));
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    // Baked pages load as RGBA already; only other files need converting, which copies them once more.
    SdlSurfaceHandle rgba(loaded->format->format == SDL_PIXELFORMAT_RGBA32
                              ? loaded.release()
                              : SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    std::size_t row = std::size_t(out.width) * 4;
    out.rgba.resize(row * std::size_t(out.height));
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + row * std::size_t(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba.get());
    return true;
}

bool SdlImageDecoder::ReadSize(const std::filesystem::path& file, int& width, int& height, std::string& error) {
    // A PNG starts with its 8-byte signature and then the IHDR chunk: length, "IHDR", width, height
    // (big-endian).
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::array<std::uint8_t, 24> head{};
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    auto bigEndian = [&head](std::size_t at) {
        return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 | std::uint32_t(head[at + 2]) << 8 |
               std::uint32_t(head[at + 3]);
    };
    if (!in || std::memcmp(head.data(), kSignature, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        return IImageDecoder::ReadSize(file, width, height, error);
    std::uint32_t w = bigEndian(16), h = bigEndian(20);
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) {
        error = "the PNG header gives no size";
        return false;
    }
    width = int(w);
    height = int(h);
    return true;
}

bool WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba, std::string& error) {
    if (width <= 0 || height <= 0 || !rgba) {
        error = "empty picture";
        return false;
    }
    // The surface only borrows the pixels; SDL does not write through it.
    SdlSurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32,
                                                                width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

bool WriteShot(IRenderer& renderer, const std::filesystem::path& file, std::string& error) {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels = renderer.ReadPixels(width, height);
    if (pixels.empty()) {
        error = "the renderer cannot read its frame back";
        return false;
    }
    return WritePng(file, width, height, pixels.data(), error);
}

}  // namespace engine
