#include "engine/world/SpriteRenderer.h"

#include <algorithm>

#include "engine/world/Node.h"
#include "engine/world/SpriteMesh.h"

namespace engine {

Rect WorldBoundsOf(const Affine& m, Rect r) {
    constexpr float k = 1 / Canvas::kPixelsPerUnit;
    Vec2 corners[4] = {m.Apply(Vec2{r.x, r.y} * k), m.Apply(Vec2{r.Right(), r.y} * k),
                       m.Apply(Vec2{r.Right(), r.Top()} * k), m.Apply(Vec2{r.x, r.Top()} * k)};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect SpriteRenderer::LocalRect() const {
    return SpriteRect(sprite, mode == Mode::Sliced ? size : sprite.size);
}

bool SpriteRenderer::Bounds(Rect& world) const {
    // Mirroring about the pivot can move the rectangle, so bound both sides of it.
    Rect r = LocalRect();
    if (flipX) r = {-r.Right(), r.y, r.w, r.h};
    if (flipY) r = {r.x, -r.Top(), r.w, r.h};
    world = WorldBoundsOf(GetNode().WorldTransform(), r);
    return true;
}

void SpriteRenderer::Emit(DrawContext& context) {
    EmitSpriteRect(context.list, sprite, Flip(PixelsToScreen(context), flipX, flipY), LocalRect(), color);
}

}  // namespace engine
