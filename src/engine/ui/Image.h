#pragma once
// A sprite drawn in a widget's rectangle: plain, nine-sliced or partly filled.

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

/// Draws a sprite (or flat colour without one) in the node's rectangle. Sliced keeps the
/// sprite's corners at their size; filled shows a share of it, across, upwards or as a clock
/// hand from twelve o'clock. The sprite belongs to its atlas, which outlives the screens.
class Image : public Graphic, public ILayoutSource {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class Fill { Horizontal, Vertical, Radial360 };

    const Sprite* sprite = nullptr;
    /// The "Atlas/sprite" name it was asked for; kept when the lookup failed, for the audit.
    std::string spriteName;
    Type type = Type::Simple;
    Fill fill = Fill::Horizontal;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool fillReverse = false;  // from the right or the top
    bool preserveAspect = false;
    bool grey = false;

    Image& SetSprite(const Sprite* s);
    /// Sizes the rectangle to the sprite's own size.
    void SetNativeSize();
    void Draw(const UiDrawContext& context) const override;
    LayoutSizes LayoutSize(int axis) const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }

private:
    void DrawSliced(const UiDrawContext& c, const Sprite& s, Rect r, Color tint) const;
    void DrawFilled(const UiDrawContext& c, const Sprite* s, Rect r, Color tint) const;
    void DrawRadial(const UiDrawContext& c, const Sprite* s, Rect r, Color tint) const;
};

}  // namespace engine::ui
