#pragma once
// Decoded pictures, and the interface the platform decodes them through.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// Straight RGBA8 pixels, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Turns an image file into pixels. The world cannot decode files itself; the platform supplies this.
class IImageDecoder {
public:
    virtual ~IImageDecoder() = default;
    /// Fills `out`, or returns false with a reason in `error`.
    virtual bool Decode(const std::filesystem::path& file, Image& out, std::string& error) = 0;
    /// The picture's size without its pixels, or false with a reason. Unless a decoder knows a
    /// shorter way, this decodes the whole file.
    virtual bool ReadSize(const std::filesystem::path& file, int& width, int& height, std::string& error) {
        Image image;
        if (!Decode(file, image, error)) return false;
        width = image.width;
        height = image.height;
        return true;
    }
};

}  // namespace engine
