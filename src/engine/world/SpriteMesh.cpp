#include "engine/world/SpriteMesh.h"

#include <algorithm>

namespace engine {
namespace {

// Fits the two insets of one axis into `length`, shrinking both alike when they do not fit.
void FitInsets(float length, float& low, float& high) {
    float sum = low + high;
    if (sum > length && sum > 0) {
        float k = std::max(length, 0.0f) / sum;
        low *= k;
        high *= k;
    }
}

void EmitQuad(DrawList& list, TextureId texture, const Affine& m, float x0, float y0, float x1, float y1, float u0,
              float v0, float u1, float v1, Color color) {
    if (x1 <= x0 || y1 <= y0) return;
    // Corners top left, top right, bottom right, bottom left, in a y-up space.
    const Vec2 corners[4] = {m.Apply({x0, y1}), m.Apply({x1, y1}), m.Apply({x1, y0}), m.Apply({x0, y0})};
    const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    list.AddQuad(texture, corners, uvs, color);
}

}  // namespace

Rect SpriteRect(const Sprite& sprite, Vec2 size) {
    return {-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y};
}

Rect SpriteRect(const Sprite& sprite) {
    return SpriteRect(sprite, sprite.size);
}

SliceGrid ComputeSliceGrid(const Sprite& sprite, Rect rect) {
    SliceGrid g;
    float left = sprite.slice.left, right = sprite.slice.right;
    float bottom = sprite.slice.bottom, top = sprite.slice.top;
    FitInsets(rect.w, left, right);
    FitInsets(rect.h, bottom, top);
    g.x[0] = rect.x;
    g.x[1] = rect.x + left;
    g.x[2] = rect.Right() - right;
    g.x[3] = rect.Right();
    g.y[0] = rect.y;
    g.y[1] = rect.y + bottom;
    g.y[2] = rect.Top() - top;
    g.y[3] = rect.Top();

    // The texture keeps its whole corners: they are squeezed on screen, not cropped.
    const Rect& r = sprite.region;
    float density = sprite.pixelsPerUnit;
    float tw = sprite.textureSize.x > 0 ? sprite.textureSize.x : 1;
    float th = sprite.textureSize.y > 0 ? sprite.textureSize.y : 1;
    g.u[0] = r.x / tw;
    g.u[1] = (r.x + sprite.slice.left * density) / tw;
    g.u[2] = (r.Right() - sprite.slice.right * density) / tw;
    g.u[3] = r.Right() / tw;
    g.v[0] = r.y / th;
    g.v[1] = (r.y + sprite.slice.top * density) / th;
    g.v[2] = (r.Top() - sprite.slice.bottom * density) / th;
    g.v[3] = r.Top() / th;
    return g;
}

void EmitSpriteRect(DrawList& list, const Sprite& sprite, const Affine& toOutput, Rect rect, Color color) {
    if (sprite.missing) {
        ++list.missingSpriteDraws;
        EmitQuad(list, 0, toOutput, rect.x, rect.y, rect.Right(), rect.Top(), 0, 0, 1, 1,
                 kMissingSpriteColor * Color{255, 255, 255, color.a});
        return;
    }
    SliceGrid g = ComputeSliceGrid(sprite, rect);
    if (sprite.slice.Empty()) {
        EmitQuad(list, sprite.texture, toOutput, g.x[0], g.y[0], g.x[3], g.y[3], g.u[0], g.v[0], g.u[3], g.v[3], color);
        return;
    }
    // Row k of positions runs bottom to top while row k of texture lines runs top to bottom.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            EmitQuad(list, sprite.texture, toOutput, g.x[col], g.y[row], g.x[col + 1], g.y[row + 1], g.u[col],
                     g.v[2 - row], g.u[col + 1], g.v[3 - row], color);
}

void EmitSprite(DrawList& list, const Sprite& sprite, const Affine& toOutput, Color color, bool flipX, bool flipY) {
    EmitSpriteRect(list, sprite, Flip(toOutput, flipX, flipY), SpriteRect(sprite), color);
}

}  // namespace engine
