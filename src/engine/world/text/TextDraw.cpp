/*
 * Turns placed glyphs into textured quads, one pass per layer. EmitText derives the raster scale
 * from the transform and appends the shadow stroke, then the outline, then the fill, so later
 * passes lie over earlier ones. Without an outline there is no shadow either.
 */
#include "engine/world/text/TextDraw.h"

#include <cmath>

namespace engine {
namespace {

void EmitPass(const TextLayoutResult& layout, const Font& font, GlyphCache& cache, const Affine& toOutput, float scale,
              float stroke, Vec2 offset, const Color* color, float alpha, DrawList& list) {
    // Rasters come in whole pixel sizes, and k takes their measurements back to box units. Size 40
    // at scale 1.5 rasterises at 60, so k is 0.667 and a bitmap 30 pixels wide covers 20 units.
    int pixelSize = std::max(1, int(std::lround(layout.size * scale)));
    float k = layout.size / float(pixelSize);  // box units per raster pixel
    for (const PlacedGlyph& g : layout.glyphs) {
        if (g.face < 0) continue;
        const CachedGlyph& c = cache.Get(font, g.face, g.glyph, pixelSize, stroke);
        // Spaces and glyphs too large for a page have no pixels.
        if (c.width == 0) continue;
        Vec2 topLeft = g.pen + offset + Vec2{float(c.left) * k, float(c.top) * k};
        Vec2 bottomRight = topLeft + Vec2{float(c.width) * k, -float(c.height) * k};
        const Vec2 corners[4] = {toOutput.Apply(topLeft), toOutput.Apply({bottomRight.x, topLeft.y}),
                                 toOutput.Apply(bottomRight), toOutput.Apply({topLeft.x, bottomRight.y})};
        const Vec2 uvs[4] = {c.uv0, {c.uv1.x, c.uv0.y}, c.uv1, {c.uv0.x, c.uv1.y}};
        Color tint = color ? *color : g.color;
        list.AddQuad(c.texture, corners, uvs, tint.WithAlpha(alpha));
    }
}

}  // namespace

void EmitText(const TextLayoutResult& layout, const Font& font, GlyphCache& cache, const Affine& boxToOutput,
              const TextLook& look, DrawList& list) {
    if (layout.glyphs.empty() || look.alpha <= 0) return;
    // The root of the determinant is the average scale and ignores rotation: a plain 1.5 zoom
    // gives the root of 2.25, which is 1.5.
    float scale = std::sqrt(std::fabs(boxToOutput.a * boxToOutput.d - boxToOutput.b * boxToOutput.c));
    if (look.outline > 0) {
        float stroke = look.outline / 2 * scale;  // the outer half of a centred stroke shows
        if (look.shadowOffset != Vec2{})
            EmitPass(layout, font, cache, boxToOutput, scale, stroke, look.shadowOffset, &look.outlineColor, look.alpha,
                     list);
        EmitPass(layout, font, cache, boxToOutput, scale, stroke, {}, &look.outlineColor, look.alpha, list);
    }
    EmitPass(layout, font, cache, boxToOutput, scale, 0, {}, nullptr, look.alpha, list);
}

}  // namespace engine
