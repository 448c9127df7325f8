#pragma once
// Turns a laid-out text into quads: shadowed ink stroke under the fill.

#include "engine/core/Math.h"
#include "engine/world/DrawList.h"
#include "engine/world/text/GlyphCache.h"
#include "engine/world/text/TextLayout.h"

namespace engine {

/// The finish of a text beyond its colours: an ink stroke under the fill, repeated at an offset.
struct TextLook {
    float outline = 0;  // stroke width in canvas pixels, centred on the glyph's edge like the art's
    Color outlineColor = Color::Hex(0x4A2A1F);
    Vec2 shadowOffset;  // canvas pixels, y up: {0, -2} repeats the stroke 2 px lower; zero for none
    float alpha = 1;    // multiplies every colour's alpha
};

/// Appends the glyph quads of `layout` to `list`. `boxToOutput` maps box coordinates (y up) to
/// output pixels; its scale sets the raster size, so text stays sharp on dense displays.
void EmitText(const TextLayoutResult& layout, const Font& font, GlyphCache& cache, const Affine& boxToOutput,
              const TextLook& look, DrawList& list);

}  // namespace engine
