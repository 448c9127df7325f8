/*
 * Keeps parsed markup and a finished layout, and rebuilds them only when something they depend on
 * differs. Setters drop the cache through Changed, while Layout itself compares the box, font and
 * fill colour, which can change without a setter. Drawing and link lookup go through Layout; the
 * measuring methods need only the parsed markup and leave the cache so that Layout still does its
 * own work.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Node.h"

namespace engine::ui {

void Text::Changed() {
    cacheValid_ = false;
    MarkLayoutDirty(GetNode());
}

Text& Text::SetText(std::string text) {
    // Setting the same text again is cheap, which matters to TextInput: it does so on each update
    // while focused.
    if (text == text_) return *this;
    text_ = std::move(text);
    Changed();
    return *this;
}

Text& Text::SetStyle(const TextStyle& style) {
    style_ = style;
    Changed();
    return *this;
}

Text& Text::SetSize(float size) {
    style_.size = size;
    Changed();
    return *this;
}

Text& Text::SetAlignment(TextAlignH h, TextAlignV v) {
    style_.alignH = h;
    style_.alignV = v;
    Changed();
    return *this;
}

Text& Text::SetFont(std::string fontKey) {
    fontKey_ = std::move(fontKey);
    Changed();
    return *this;
}

Text& Text::SetMaterial(std::string materialKey) {
    materialKey_ = std::move(materialKey);
    Changed();
    return *this;
}

const Font* Text::GetFont() const {
    const UiTheme* theme = Canvas::ThemeOf(GetNode());
    return theme ? theme->FindFont(fontKey_) : nullptr;
}

const TextLayoutResult& Text::Layout() const {
    const Font* font = GetFont();
    auto* rt = GetNode().Get<RectTransform>();
    Vec2 box = rt ? rt->Size() : Vec2{};
    // A material with its own fill colours the text where the markup does not.
    const UiTheme* theme = Canvas::ThemeOf(GetNode());
    const TextMaterial* material = theme ? theme->FindMaterial(materialKey_) : nullptr;
    // The fill is compared rather than tracked, since `color` and the theme's material can change
    // without Changed being called.
    Color fill = material && material->fill ? *material->fill : color;
    if (cacheValid_ && box == cachedBox_ && font == cachedFont_ && fill == cachedColor_) return layout_;
    cachedColor_ = fill;
    // A new box or colour alone reuses the parsed markup; only the layout below is redone.
    if (!cacheValid_ || font != cachedFont_) marked_ = ParseMarkup(text_, style_.markup);
    cachedBox_ = box;
    cachedFont_ = font;
    cacheValid_ = true;
    TextStyle style = style_;
    style.color = fill;
    layout_ = font ? LayoutText(*font, marked_, style, box) : TextLayoutResult{};
    return layout_;
}

float Text::PreferredWidth() const {
    const Font* font = GetFont();
    if (!font) return 0;
    if (!cacheValid_) {
        marked_ = ParseMarkup(text_, style_.markup);
        // The cache now holds parsed markup but no matching layout. The impossible-looking box
        // makes the next Layout see a difference; without it, a stale layout_ could be returned.
        cachedBox_ = {-1, -1};
        cachedFont_ = font;
        cacheValid_ = true;
    }
    return MeasureText(*font, marked_, style_, 0).x;
}

LayoutSizes Text::LayoutSize(int axis) const {
    const Font* font = GetFont();
    if (!font) return {0, 0, -1};
    if (!cacheValid_ || cachedFont_ != font) {
        marked_ = ParseMarkup(text_, style_.markup);
        cachedFont_ = font;
        cachedBox_ = {-1, -1};
        cacheValid_ = true;
    }
    auto* rt = GetNode().Get<RectTransform>();
    // Height depends on wrapping, so axis 1 measures at the rectangle's current width, which must
    // be settled before the height is asked for. Axis 0 passes 0 to measure unwrapped.
    float width = axis == 1 && rt ? rt->Size().x : 0;
    Vec2 size = MeasureText(*font, marked_, style_, width);
    return {0, axis == 0 ? size.x : size.y, -1};
}

std::string Text::LinkAt(Vec2 canvasPoint) const {
    auto* rt = GetNode().Get<RectTransform>();
    if (!rt) return {};
    Rect local = rt->LocalRect();
    // Link rectangles are relative to the text box's corner, so the canvas point goes into the
    // node's space and then has that corner subtracted.
    Vec2 p = GetNode().WorldTransform().Inverse().Apply(canvasPoint) - Vec2{local.x, local.y};
    for (const TextLinkArea& link : Layout().links)
        for (const Rect& r : link.rects)
            if (r.Contains(p)) return link.id;
    return {};
}

void Text::Draw(const UiDrawContext& context) const {
    const Font* font = GetFont();
    if (!font || !context.glyphs || text_.empty()) return;
    const TextLayoutResult& layout = Layout();
    auto* rt = GetNode().Get<RectTransform>();
    Rect local = rt->LocalRect();
    // Glyph positions start at the box's corner, not the node's origin, hence the extra shift by
    // the local rectangle's position.
    Affine boxToOutput = LocalToOutput(context) * Affine{1, 0, 0, 1, local.x, local.y};
    TextLook look;
    look.alpha = context.alpha;
    const TextMaterial* material = context.theme ? context.theme->FindMaterial(materialKey_) : nullptr;
    if (material) {
        // The outline follows the size in the layout: a share of 0.1 at size 40 gives 4.
        look.outline = material->outlineShare * layout.size;
        look.outlineColor = material->outlineColor;
        look.shadowOffset = {0, -material->shadowDrop};
    }
    EmitText(layout, *font, *context.glyphs, boxToOutput, look, context.list);
}

std::unique_ptr<Component> Text::Clone() const {
    auto copy = std::make_unique<Text>();
    // Copies the Graphic part in one go. The cache is left out, so the copy parses and lays out
    // its own text on first use.
    static_cast<Graphic&>(*copy) = *this;
    copy->key = key;
    copy->text_ = text_;
    copy->style_ = style_;
    copy->fontKey_ = fontKey_;
    copy->materialKey_ = materialKey_;
    return copy;
}

}  // namespace engine::ui
