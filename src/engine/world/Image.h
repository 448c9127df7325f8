#pragma once
// Decoded pictures, and the interface the platform decodes them through.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Straight RGBA8 pixels, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Takes a picture's rows a band at a time, top to bottom: the picture's size, the band's first row, its
/// number of rows and their straight RGBA8 pixels (valid during the call). Returning false stops the reading.
using ImageRows = std::function<bool(int width, int height, int firstRow, int rowCount, const std::uint8_t* rgba)>;

/// Turns an image file into pixels. The world cannot decode files itself; the platform supplies this.
class IImageDecoder {
public:
    virtual ~IImageDecoder() = default;
    /// Fills `out`, or returns false with a reason in `error`.
    virtual bool Decode(const std::filesystem::path& file, Image& out, std::string& error) = 0;
    /// Hands the picture to `rows` in bands, so that all of its pixels need not be in memory at once; false
    /// with a reason when it cannot be read or `rows` refused a band. Unless a decoder knows how to read
    /// a file in parts, this decodes it whole and hands it over as one band.
    virtual bool DecodeRows(const std::filesystem::path& file, const ImageRows& rows, std::string& error) {
        Image image;
        if (!Decode(file, image, error)) return false;
        if (rows(image.width, image.height, 0, image.height, image.rgba.data())) return true;
        error = "the rows were refused";
        return false;
    }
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
