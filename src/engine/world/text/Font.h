#pragma once
// Font faces loaded from files, with per-character fallback from one face to the next.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

/// How one face of a font is read and adjusted.
struct FaceSource {
    std::filesystem::path file;
    int faceIndex = 0;    // for collections (.ttc)
    float sizeScale = 1;  // drawn size relative to the requested size
    float embolden = 0;   // outline growth as a fraction of the pixel size
};

/// Metrics of one glyph in em units (1 = the requested size), y up.
struct GlyphMetrics {
    std::uint32_t index = 0;  // glyph index in its face
    float advance = 0;
};

/// A glyph found for a character: which face holds it and how it is spaced.
struct GlyphRef {
    int face = -1;  // -1: no face has it
    GlyphMetrics metrics;
};

/// A glyph drawn into coverage pixels, for the glyph cache.
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;  // offset of the bitmap's top left from the pen, pixels, y up
    std::vector<std::uint8_t> coverage;
};

/// A chain of faces: a character comes from the first face that has it. Spacing is read in em
/// units so layout needs no rasterising; pixels are made only when glyphs are drawn.
class Font : public Trackable {
public:
    /// Loads every face; a face that fails to load is logged and the font works without it.
    explicit Font(const std::vector<FaceSource>& faces);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool Valid() const;
    std::size_t FaceCount() const;
    /// The glyph for a character, searching the faces in order.
    GlyphRef Find(char32_t character) const;
    bool Has(char32_t character) const { return Find(character).face >= 0; }
    /// Kerning between two glyphs of the same face, em units.
    float Kerning(int face, std::uint32_t left, std::uint32_t right) const;
    /// Line metrics of the first face, em units.
    float Ascender() const { return ascender_; }
    float Descender() const { return descender_; }  // negative
    float LineHeight() const { return lineHeight_; }
    /// Rasterises a glyph at a pixel size; stroke > 0 gives the ring of that width (pixels)
    /// around the glyph instead of the fill.
    GlyphBitmap Rasterise(int face, std::uint32_t glyph, int pixelSize, float stroke) const;
    /// The characters of `text` (UTF-8) that no face has, each once, in order.
    std::u32string Missing(const std::u32string& text) const;

private:
    struct Face;
    std::vector<std::unique_ptr<Face>> faces_;
    mutable std::unordered_map<char32_t, GlyphRef> lookup_;
    float ascender_ = 0.8f, descender_ = -0.2f, lineHeight_ = 1.2f;
};

/// The game's faces: Dosis ExtraBold for Latin, then WenQuanYi Micro Hei, emboldened and at 94%,
/// for Chinese, both from the system's font packages.
std::vector<FaceSource> GameFontFaces();

/// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
