#pragma once
// A label: marked-up text set in the widget's rectangle with the theme's fonts.

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/world/text/TextLayout.h"

namespace engine::ui {

/// Sets its text in the node's rectangle: wrapping, alignment, shrinking, colour and link
/// markup, and the outline of its material. The font and the material are keys into the
/// theme, so the game maps them per language. The layout is worked out when drawn, measured
/// or asked for, and kept until text, style or box change.
class Text : public Graphic, public ILayoutSource {
public:
    Text& SetText(std::string text);
    const std::string& GetText() const { return text_; }
    /// The text key the text came from, when a layout resolved one; for the audit.
    std::string key;

    Text& SetStyle(const TextStyle& style);
    const TextStyle& Style() const { return style_; }
    Text& SetSize(float size);
    Text& SetAlignment(TextAlignH h, TextAlignV v);
    Text& SetFont(std::string fontKey);
    Text& SetMaterial(std::string materialKey);
    const std::string& FontKey() const { return fontKey_; }
    const std::string& MaterialKey() const { return materialKey_; }

    /// The layout in the current rectangle (empty without a font).
    const TextLayoutResult& Layout() const;
    const Font* GetFont() const;
    /// The unwrapped width of the text at its size.
    float PreferredWidth() const;
    /// The link under a canvas point, or empty.
    std::string LinkAt(Vec2 canvasPoint) const;

    void Draw(const UiDrawContext& context) const override;
    LayoutSizes LayoutSize(int axis) const override;
    std::unique_ptr<Component> Clone() const override;

private:
    void Changed();
    std::string text_;
    TextStyle style_;
    std::string fontKey_ = "main", materialKey_;
    mutable bool cacheValid_ = false;
    mutable Vec2 cachedBox_{-1, -1};
    mutable const Font* cachedFont_ = nullptr;
    mutable Color cachedColor_;
    mutable MarkedText marked_;
    mutable TextLayoutResult layout_;
};

}  // namespace engine::ui
