/*
 * Draws one sprite through its node's transform and reports its world box for culling. Bounds and
 * Emit both start from LocalRect and apply the same flips, so the box follows what is drawn.
 */
#include "engine/world/SpriteRenderer.h"

#include "engine/core/Bounds.h"
#include "engine/world/Node.h"
#include "engine/world/SpriteMesh.h"

namespace engine {

Rect WorldBoundsOf(const Affine& m, Rect r) {
    constexpr float k = 1 / Canvas::kPixelsPerUnit;
    // All four corners are mapped because a rotated node can make any of them the extreme.
    Vec2 corners[4] = {m.Apply(Vec2{r.x, r.y} * k), m.Apply(Vec2{r.Right(), r.y} * k),
                       m.Apply(Vec2{r.Right(), r.Top()} * k), m.Apply(Vec2{r.x, r.Top()} * k)};
    return BoundsOf(corners);
}

Rect SpriteRenderer::LocalRect() const {
    return SpriteRect(sprite, mode == Mode::Sliced ? size : sprite.size);
}

bool SpriteRenderer::Bounds(Rect& world) const {
    // Mirroring about the pivot can move the rectangle, so bound both sides of it.
    Rect r = LocalRect();
    // A rectangle from -2 to 6 mirrors to -6 to 2, so the old right edge gives the new left.
    if (flipX) r = {-r.Right(), r.y, r.w, r.h};
    if (flipY) r = {r.x, -r.Top(), r.w, r.h};
    world = WorldBoundsOf(GetNode().WorldTransform(), r);
    return true;
}

void SpriteRenderer::Emit(DrawContext& context) {
    EmitSpriteRect(context.list, sprite, Flip(PixelsToScreen(context), flipX, flipY), LocalRect(), color);
}

}  // namespace engine
