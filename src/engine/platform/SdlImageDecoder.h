#pragma once
// Image files decoded by the platform's image library.

#include "engine/world/Image.h"
#include "engine/world/Renderer.h"

namespace engine {

/// Decodes PNG (and whatever else the image library reads) into straight RGBA8.
class SdlImageDecoder : public IImageDecoder {
public:
    bool Decode(const std::filesystem::path& file, Image& out, std::string& error) override;
    /// An 8-bit RGBA PNG without interlacing, as the baker writes every page, is read a band of rows at a
    /// time; other files are decoded whole.
    bool DecodeRows(const std::filesystem::path& file, const ImageRows& rows, std::string& error) override;
    /// A PNG's size comes from its header alone; other files are decoded.
    bool ReadSize(const std::filesystem::path& file, int& width, int& height, std::string& error) override;
};

/// Writes straight RGBA8 rows, top to bottom, as a PNG file; false with a reason on failure.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba, std::string& error);

/// Writes the renderer's last frame as a PNG file.
bool WriteShot(IRenderer& renderer, const std::filesystem::path& file, std::string& error);

}  // namespace engine
