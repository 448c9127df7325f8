#pragma once
// Draws one sprite on its node.

#include "engine/world/Drawable.h"
#include "engine/world/Sprite.h"

namespace engine {

/// Draws a sprite with its pivot on the node, tinted, optionally mirrored, either at its natural
/// size or nine-sliced to `size` (canvas pixels at scale 1).
class SpriteRenderer : public Drawable {
public:
    enum class Mode { Simple, Sliced };

    SpriteRenderer() = default;
    explicit SpriteRenderer(const Sprite& sprite) : sprite(sprite) {}

    Sprite sprite;
    Color color;
    bool flipX = false, flipY = false;
    Mode mode = Mode::Simple;
    Vec2 size;  // drawn size in canvas pixels when sliced

    /// Switches to sliced drawing at that size.
    void SetSlicedSize(Vec2 canvasPixels) {
        mode = Mode::Sliced;
        size = canvasPixels;
    }
    /// The rectangle drawn, in canvas pixels around the pivot.
    Rect LocalRect() const;

    bool Bounds(Rect& world) const override;
    void Emit(DrawContext& context) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SpriteRenderer>(*this); }
};

/// The world-space box around a rectangle given in a node's canvas-pixel space.
Rect WorldBoundsOf(const Affine& nodeWorld, Rect pixels);

}  // namespace engine
