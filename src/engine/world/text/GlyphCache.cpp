/*
 * Rasterises glyphs on first request and packs them into shelves on square texture pages. Get
 * looks a glyph up by its key, and on a miss calls the font, has Place reserve a spot and uploads
 * the pixels. Clear destroys the textures and forgets the glyphs together, since cached entries
 * name those textures; the renderer must outlive the cache because the destructor does the same.
 */
#include "engine/world/text/GlyphCache.h"

#include <algorithm>
#include <cmath>

#include "engine/world/Renderer.h"

namespace engine {

namespace {
constexpr int kGap = 1;  // empty pixels between glyphs so filtering never bleeds
}

std::size_t GlyphCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.font);
    for (std::size_t v : {std::size_t(k.face), std::size_t(k.glyph), std::size_t(k.pixelSize), std::size_t(k.stroke)})
        h = h * 1000003u ^ v;
    return h;
}

GlyphCache::GlyphCache(IRenderer& renderer, int pageSize) : renderer_(renderer), pageSize_(pageSize) {}

GlyphCache::~GlyphCache() {
    Clear();
}

void GlyphCache::Clear() {
    for (Page& page : pages_) renderer_.DestroyTexture(page.texture);
    pages_.clear();
    glyphs_.clear();
}

// Fills the last page left to right, then opens a shelf below the tallest glyph of the current
// one. When the page is full it adds a blank page and calls itself again; the size check at the
// top guarantees that the second try succeeds. Earlier pages are not revisited.
bool GlyphCache::Place(int width, int height, Page*& page, int& x, int& y) {
    if (width + kGap > pageSize_ || height + kGap > pageSize_) return false;
    if (!pages_.empty()) {
        Page& last = pages_.back();
        if (last.cursorX + width + kGap > pageSize_) {  // next shelf
            last.shelfY += last.shelfHeight;
            last.shelfHeight = 0;
            last.cursorX = 0;
        }
        if (last.shelfY + height + kGap <= pageSize_) {
            page = &last;
            x = last.cursorX;
            y = last.shelfY;
            last.cursorX += width + kGap;
            last.shelfHeight = std::max(last.shelfHeight, height + kGap);
            return true;
        }
    }
    std::vector<std::uint8_t> empty(std::size_t(pageSize_) * std::size_t(pageSize_) * 4, 0);
    for (std::size_t i = 0; i < empty.size(); i += 4) empty[i] = empty[i + 1] = empty[i + 2] = 255;
    pages_.push_back({renderer_.CreateTexture(pageSize_, pageSize_, empty.data()), 0, 0, 0});
    return Place(width, height, page, x, y);
}

const CachedGlyph& GlyphCache::Get(const Font& font, int face, std::uint32_t glyph, int pixelSize, float stroke) {
    // Strokes are rounded to quarter pixels so that nearly equal widths share an entry: 1.6
    // becomes 6, and the glyph is rasterised with 1.5.
    Key key{&font, face, glyph, pixelSize, int(std::lround(stroke * 4))};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    GlyphBitmap bitmap = font.Rasterise(face, glyph, pixelSize, float(key.stroke) / 4);
    CachedGlyph cached;
    cached.left = bitmap.left;
    cached.top = bitmap.top;
    Page* page = nullptr;
    int x = 0, y = 0;
    if (bitmap.width > 0 && bitmap.height > 0 && Place(bitmap.width, bitmap.height, page, x, y)) {
        scratch_.assign(std::size_t(bitmap.width) * std::size_t(bitmap.height) * 4, 255);
        for (std::size_t i = 0; i < bitmap.coverage.size(); ++i) scratch_[i * 4 + 3] = bitmap.coverage[i];
        renderer_.UpdateTexture(page->texture, x, y, bitmap.width, bitmap.height, scratch_.data());
        float s = 1.0f / float(pageSize_);
        cached.texture = page->texture;
        cached.width = bitmap.width;
        cached.height = bitmap.height;
        cached.uv0 = {float(x) * s, float(y) * s};
        cached.uv1 = {float(x + bitmap.width) * s, float(y + bitmap.height) * s};
    }
    // Blank, failed and oversized glyphs are stored too, with width 0, so they are not rasterised
    // again. The returned reference holds until Clear.
    return glyphs_.emplace(key, cached).first->second;
}

}  // namespace engine
