/*
 * Lays text out lazily and draws it centred on its node. The setters only mark the cached layout
 * stale; the next Emit rebuilds it through Layout, maps box pixels to the screen and hands the
 * glyphs to EmitText. Without a font or text nothing is drawn.
 */
#include "engine/world/WorldText.h"

#include "engine/world/Canvas.h"
#include "engine/world/Node.h"

namespace engine {

TextStyle WorldText::CenteredLine() {
    TextStyle style;
    style.alignH = TextAlignH::Center;
    style.alignV = TextAlignV::Middle;
    style.wrap = false;
    return style;
}

void WorldText::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    laidOut_ = false;
}

void WorldText::SetFont(std::shared_ptr<const Font> font) {
    font_ = std::move(font);
    laidOut_ = false;
}

void WorldText::SetStyle(const TextStyle& style) {
    style_ = style;
    laidOut_ = false;
}

void WorldText::SetBox(Vec2 box) {
    box_ = box;
    laidOut_ = false;
}

const TextLayoutResult& WorldText::Layout() const {
    if (!laidOut_) {
        layout_ = font_ ? LayoutText(*font_, text_, style_, box_) : TextLayoutResult{};
        laidOut_ = true;
    }
    return layout_;
}

// Computed from the box alone, so asking for bounds never triggers a layout. The rectangle is
// filled in even when the result is false.
bool WorldText::Bounds(Rect& world) const {
    constexpr float k = 1 / Canvas::kPixelsPerUnit;
    Vec3 at = GetNode().WorldPosition();
    Vec2 scale = GetNode().WorldScale();
    float w = box_.x * k * scale.x, h = box_.y * k * scale.y;
    world = {at.x - w / 2, at.y - h / 2, w, h};
    return !text_.empty() && font_;
}

void WorldText::Emit(DrawContext& context) {
    if (!font_ || !context.glyphs || text_.empty()) return;
    // Box coordinates have their origin at the box's bottom left; the node sits at its centre.
    Affine boxToNode = Affine::Make({-box_.x / 2, -box_.y / 2}, 0, {1, 1});
    // A copy, so the fade does not build up in look: 0.5 times 0.5 draws at 0.25 every time.
    TextLook drawn = look;
    drawn.alpha = look.alpha * alpha;
    EmitText(Layout(), *font_, *context.glyphs, PixelsToScreen(context) * boxToNode, drawn, context.list);
}

}  // namespace engine
