#pragma once
// Rasterised glyphs packed into atlas textures that the renderer owns.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/DrawList.h"
#include "engine/world/text/Font.h"

namespace engine {

class IRenderer;

/// Where a glyph's pixels lie and how they sit on the pen.
struct CachedGlyph {
    TextureId texture = 0;
    Vec2 uv0, uv1;  // top left and bottom right, 0..1
    int width = 0, height = 0;
    int left = 0, top = 0;  // pixels from the pen, y up
};

/// Keeps each glyph's pixels once per font, face, size and stroke, made on first draw. Pages are
/// white RGBA textures whose alpha is the coverage, so one page serves every colour.
class GlyphCache {
public:
    explicit GlyphCache(IRenderer& renderer, int pageSize = 1024);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    /// The glyph at `pixelSize`; stroke is the ring width in pixels (0 for the fill).
    const CachedGlyph& Get(const Font& font, int face, std::uint32_t glyph, int pixelSize, float stroke);
    std::size_t PageCount() const { return pages_.size(); }
    std::size_t GlyphCount() const { return glyphs_.size(); }
    /// Drops every page, for a change of output scale.
    void Clear();

private:
    struct Key {
        const Font* font;
        int face;
        std::uint32_t glyph;
        int pixelSize;
        int stroke;  // quarter pixels
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Page {
        TextureId texture = 0;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };
    bool Place(int width, int height, Page*& page, int& x, int& y);

    IRenderer& renderer_;
    int pageSize_;
    std::vector<Page> pages_;
    std::unordered_map<Key, CachedGlyph, KeyHash> glyphs_;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace engine
