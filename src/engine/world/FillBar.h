#pragma once
// A progress bar standing in the world.

#include "engine/world/Drawable.h"
#include "engine/world/Sprite.h"

namespace engine {

/// A background sprite with a fill sprite over it that grows from the left with `Value()`
/// (0..1). Both are drawn at `size` (canvas pixels, pivot from the background sprite), nine-sliced
/// when their sprites have insets; the fill sits `padding` inside the background.
class FillBar : public Drawable {
public:
    Sprite background, fill;
    Color backgroundColor, fillColor;
    Vec2 size{100, 20};
    Insets padding;

    float Value() const { return value_; }
    void SetValue(float value) { value_ = value < 0 ? 0 : value > 1 ? 1 : value; }
    /// The fill's rectangle in canvas pixels around the pivot (empty at zero).
    Rect FillRect() const;

    bool Bounds(Rect& world) const override;
    void Emit(DrawContext& context) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<FillBar>(*this); }

private:
    float value_ = 0;
};

}  // namespace engine
