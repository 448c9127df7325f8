#pragma once
// Turns sprites into quads of a DrawList: plain, stretched or nine-sliced.

#include "engine/core/Math.h"
#include "engine/world/DrawList.h"
#include "engine/world/Sprite.h"

namespace engine {

/// The 4 x 4 lines of a nine-slice: positions in the sprite's space (canvas pixels, y up, left to
/// right and bottom to top) and texture coordinates (0..1, left to right and top to bottom).
struct SliceGrid {
    float x[4], y[4];
    float u[4], v[4];
};

/// Colour of the stand-in drawn for a missing sprite.
inline constexpr Color kMissingSpriteColor = Color::Hex(0xFF00FF);

/// The rectangle a sprite covers in its own space (origin on the pivot, canvas pixels, y up)
/// when drawn at `size`.
Rect SpriteRect(const Sprite& sprite, Vec2 size);
Rect SpriteRect(const Sprite& sprite);

/// The nine-slice grid that fills `rect`. When the rectangle is smaller than the two insets of an
/// axis, both shrink in proportion so the corners stay undistorted and meet in the middle.
SliceGrid ComputeSliceGrid(const Sprite& sprite, Rect rect);

/// Draws the sprite over `rect` of its space through `toOutput` (sprite space to output pixels).
/// A sprite with slice insets is nine-sliced, one without is stretched. A missing sprite draws a
/// placeholder and is counted on the list.
void EmitSpriteRect(DrawList& list, const Sprite& sprite, const Affine& toOutput, Rect rect, Color color);

/// Draws the sprite at its natural size, mirrored about its pivot when flipped.
void EmitSprite(DrawList& list, const Sprite& sprite, const Affine& toOutput, Color color, bool flipX = false,
                bool flipY = false);

/// Mirrors sprite space about the pivot.
inline Affine Flip(const Affine& toOutput, bool flipX, bool flipY) {
    if (!flipX && !flipY) return toOutput;
    return toOutput * Affine{flipX ? -1.0f : 1.0f, 0, 0, flipY ? -1.0f : 1.0f, 0, 0};
}

}  // namespace engine
