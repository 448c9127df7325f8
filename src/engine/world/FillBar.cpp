/*
 * Draws the background sprite, then over it a fill whose rectangle is the padded background
 * narrowed by the value.
 */
#include "engine/world/FillBar.h"

#include "engine/world/Node.h"
#include "engine/world/SpriteMesh.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {

Rect FillBar::FillRect() const {
    Rect outer = SpriteRect(background, size);
    Rect inner{outer.x + padding.left, outer.y + padding.bottom, outer.w - padding.left - padding.right,
               outer.h - padding.top - padding.bottom};
    // With a width of 100, 2 of padding on both sides and a value of 0.25 this gives 96 * 0.25 =
    // 24; padding wider than the bar gives 0.
    inner.w = inner.w > 0 ? inner.w * value_ : 0;
    return inner;
}

bool FillBar::Bounds(Rect& world) const {
    world = WorldBoundsOf(GetNode().WorldTransform(), SpriteRect(background, size));
    return true;
}

void FillBar::Emit(DrawContext& context) {
    Affine m = PixelsToScreen(context);
    EmitSpriteRect(context.list, background, m, SpriteRect(background, size), backgroundColor);
    Rect r = FillRect();
    if (r.w > 0 && r.h > 0) EmitSpriteRect(context.list, fill, m, r, fillColor);
}

}  // namespace engine
