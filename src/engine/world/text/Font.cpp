/*
 * Reads glyph spacing and pixels from a chain of FreeType faces, and converts text between UTF-8
 * and code points. Find picks the face and glyph index for a character; layout then works from its
 * em-unit advance and Kerning, and Rasterise takes the same face and index when pixels are wanted.
 * Loading a glyph overwrites the face's single glyph slot, so the const methods still share
 * mutable state and must not run concurrently on one Font.
 */
#include "engine/world/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// Each face has a library of its own, and the face must be released before that library. The null
// checks let a face that loaded only halfway clean up when the constructor skips it.
struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FaceSource source;
    float unitsPerEm = 1000;
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

Font::Font(const std::vector<FaceSource>& faces) {
    for (const FaceSource& source : faces) {
        auto f = std::make_unique<Face>();
        f->source = source;
        if (FT_Init_FreeType(&f->library) != 0 ||
            FT_New_Face(f->library, source.file.string().c_str(), source.faceIndex, &f->face) != 0) {
            Log::Error("Cannot load font face {} ({})", source.file.string(), source.faceIndex);
            continue;
        }
        f->unitsPerEm = f->face->units_per_EM ? float(f->face->units_per_EM) : 1000.0f;
        // Line metrics come from the first face that loads, which need not be the first one
        // listed.
        if (faces_.empty()) {
            ascender_ = float(f->face->ascender) / f->unitsPerEm * source.sizeScale;
            descender_ = float(f->face->descender) / f->unitsPerEm * source.sizeScale;
            lineHeight_ = float(f->face->height) / f->unitsPerEm * source.sizeScale;
        }
        faces_.push_back(std::move(f));
    }
}

// Defined here because destroying the unique_ptrs needs Face to be a complete type.
Font::~Font() = default;

bool Font::Valid() const {
    return !faces_.empty();
}

std::size_t Font::FaceCount() const {
    return faces_.size();
}

// Answers are remembered, misses included, so each character searches the faces once. FreeType
// returns index 0 for a character the face lacks, which moves the search on. If the glyph is found
// but its metrics fail to load, the face is still returned, with an advance of 0.
GlyphRef Font::Find(char32_t character) const {
    if (auto it = lookup_.find(character); it != lookup_.end()) return it->second;
    GlyphRef result;
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        const Face& f = *faces_[i];
        FT_UInt index = FT_Get_Char_Index(f.face, FT_ULong(character));
        if (index == 0) continue;
        result.face = int(i);
        result.metrics.index = index;
        if (FT_Load_Glyph(f.face, index, FT_LOAD_NO_SCALE) == 0) {
            float advance = float(f.face->glyph->advance.x) / f.unitsPerEm;
            // Emboldening widens the glyph, so the advance grows with it before scaling: a 1 em
            // advance with embolden 0.04 and scale 0.94 becomes 1.04 * 0.94 = 0.9776 em.
            result.metrics.advance = (advance + f.source.embolden) * f.source.sizeScale;
        }
        break;
    }
    lookup_.emplace(character, result);
    return result;
}

// Both indices must belong to `face`, since glyph numbering differs from face to face. A bad face
// or a face without kerning data gives 0.
float Font::Kerning(int face, std::uint32_t left, std::uint32_t right) const {
    if (face < 0 || std::size_t(face) >= faces_.size()) return 0;
    const Face& f = *faces_[std::size_t(face)];
    if (!FT_HAS_KERNING(f.face)) return 0;
    FT_Vector delta{};
    if (FT_Get_Kerning(f.face, left, right, FT_KERNING_UNSCALED, &delta) != 0) return 0;
    return float(delta.x) / f.unitsPerEm * f.source.sizeScale;
}

// Returns an empty bitmap on failure. The glyph is loaded as an outline because emboldening and
// stroking both reshape the outline before it is turned into pixels.
GlyphBitmap Font::Rasterise(int face, std::uint32_t glyph, int pixelSize, float stroke) const {
    GlyphBitmap out;
    if (face < 0 || std::size_t(face) >= faces_.size() || pixelSize <= 0) return out;
    const Face& f = *faces_[std::size_t(face)];
    int facePixels = std::max(1, int(std::lround(float(pixelSize) * f.source.sizeScale)));
    if (FT_Set_Pixel_Sizes(f.face, 0, FT_UInt(facePixels)) != 0) return out;
    if (FT_Load_Glyph(f.face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return out;
    FT_GlyphSlot slot = f.face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return out;
    // FreeType measures outlines in 1/64 pixel: size 50 at scale 0.94 gives 47 face pixels, and
    // embolden 0.04 then adds 0.04 * 47 * 64, rounded to 120 units, or about 1.9 pixels.
    if (f.source.embolden > 0)
        FT_Outline_Embolden(&slot->outline, FT_Pos(std::lround(f.source.embolden * float(facePixels) * 64)));
    FT_Glyph image = nullptr;
    if (FT_Get_Glyph(slot, &image) != 0) return out;
    if (stroke > 0) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(f.library, &stroker) == 0) {
            FT_Stroker_Set(stroker, FT_Fixed(std::lround(stroke * 64)), FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            // The outer border alone, filled, is the glyph grown by the stroke: the ink under the fill.
            FT_Glyph_StrokeBorder(&image, stroker, false, true);
            FT_Stroker_Done(stroker);
        }
    }
    if (FT_Glyph_To_Bitmap(&image, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(image);
        const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
        out.width = int(bitmap.width);
        out.height = int(bitmap.rows);
        out.left = bitmapGlyph->left;
        out.top = bitmapGlyph->top;
        out.coverage.resize(std::size_t(out.width) * std::size_t(out.height));
        for (int y = 0; y < out.height; ++y) {
            // Copied row by row because FreeType's pitch may be larger than the width, while
            // coverage is packed tightly.
            const std::uint8_t* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
            std::copy(row, row + out.width, out.coverage.begin() + std::ptrdiff_t(y) * out.width);
        }
    }
    FT_Done_Glyph(image);
    return out;
}

std::u32string Font::Missing(const std::u32string& text) const {
    std::u32string missing;
    for (char32_t c : text) {
        if (c < 0x20 || c == 0x3000 || c == 0x200B) continue;  // controls and spaces need no glyph
        if (!Has(c) && missing.find(c) == std::u32string::npos) missing.push_back(c);
    }
    return missing;
}

std::vector<FaceSource> GameFontFaces() {
    return {{"/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf", 0, 1, 0},
            {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0, 0.94f, 0.04f}};
}

// The lead byte tells how many continuation bytes follow, and each of those adds six bits. E5 B8
// 81 has two: 5, then 0x178, then U+5E01. A sequence cut off by the end of the text yields U+FFFD
// for its lead byte.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto b = std::uint8_t(text[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + std::size_t(extra) >= text.size()) {
            if (extra != 0) {
                out.push_back(0xFFFD);
                ++i;
                continue;
            }
        }
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = std::uint8_t(text[i + std::size_t(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(ok ? c : 0xFFFD);
        // After a bad sequence only one byte is skipped, so a valid character that starts inside
        // it is still decoded.
        i += ok ? std::size_t(extra) + 1 : 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace engine
