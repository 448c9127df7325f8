#pragma once
// Text standing in the world, such as the coins a machine pays rising above it.

#include <memory>
#include <string>

#include "engine/world/Drawable.h"
#include "engine/world/text/Font.h"
#include "engine/world/text/TextDraw.h"
#include "engine/world/text/TextLayout.h"

namespace engine {

/// A line or block of text placed on its node, sized in canvas pixels like sprites. It is laid
/// out again only when its text, font or style changes, and its glyphs are made only when drawn.
class WorldText : public Drawable {
public:
    void SetText(std::string text);
    const std::string& Text() const { return text_; }
    void SetFont(std::shared_ptr<const Font> font);
    void SetStyle(const TextStyle& style);
    const TextStyle& Style() const { return style_; }
    /// The box the text is laid out in, centred on the node, canvas pixels.
    void SetBox(Vec2 box);

    TextLook look;
    float alpha = 1;

    bool Bounds(Rect& world) const override;
    void Emit(DrawContext& context) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<WorldText>(*this); }

private:
    static TextStyle CenteredLine();
    const TextLayoutResult& Layout() const;

    std::string text_;
    std::shared_ptr<const Font> font_;
    TextStyle style_ = CenteredLine();
    Vec2 box_{400, 80};
    mutable TextLayoutResult layout_;
    mutable bool laidOut_ = false;
};

}  // namespace engine
