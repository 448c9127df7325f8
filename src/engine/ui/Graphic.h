#pragma once
// The base of everything a canvas draws, with what drawing needs to know.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/world/Component.h"
#include "engine/world/DrawList.h"
#include "engine/world/Sprite.h"
#include "engine/world/text/Font.h"
#include "engine/world/text/GlyphCache.h"
#include "engine/world/text/TextDraw.h"

namespace engine::ui {

/// How a text of some material is finished: an ink stroke as a share of the text size,
/// repeated lower, and optionally its own fill colour.
struct TextMaterial {
    float outlineShare = 0;  // 0.22: a stroke of 22% of the size
    Color outlineColor = Color::Hex(0x4A2A1F);
    float shadowDrop = 0;  // canvas pixels the stroke is repeated below
    std::optional<Color> fill;
};

/// Fonts and materials by key, so layouts and the game name them and one place maps them.
struct UiTheme {
    std::map<std::string, std::shared_ptr<const Font>, std::less<>> fonts;
    std::map<std::string, TextMaterial, std::less<>> materials;
    /// A grey copy of a sprite for the disabled look; without one, grey is a dimming tint.
    std::function<const Sprite*(const Sprite&)> greySprite;

    /// The font of that key, else the one under "main", else any.
    const Font* FindFont(std::string_view key) const;
    const TextMaterial* FindMaterial(std::string_view key) const;
};

/// The art guide's theme: the game's font under "main"; materials "white" (white with an ink stroke
/// of 22% of the size, repeated 2 px lower, for text on colour), "brown" (653C20) and "brown_light"
/// (935829) for text on cream.
std::shared_ptr<UiTheme> DefaultTheme();

/// What the draw pass hands each graphic: where to put quads and how the branch above looks.
struct UiDrawContext {
    DrawList& list;
    GlyphCache* glyphs = nullptr;
    Affine toOutput;  // canvas space to output pixels
    float alpha = 1;  // product of the canvas groups above
    bool grey = false;
    const UiTheme* theme = nullptr;
};

/// Base of the drawn widgets: a colour, whether it takes touches, and its hit area.
class Graphic : public Component {
public:
    /// The smallest tap area of a widget that takes taps, whatever its art's size.
    static constexpr float kMinTap = 88;

    Color color;
    bool raycastTarget = true;
    /// Grows the hit area beyond the drawn rectangle (negative values shrink it).
    Insets hitInsets;
    /// Optional per-point test, given the point in 0..1 across the rectangle (y up).
    std::function<bool(Vec2)> hitFilter;

    virtual void Draw(const UiDrawContext& context) const = 0;
    /// The hit rectangle in canvas space, grown to kMinTap where a widget takes taps.
    Rect HitRect() const;
    bool HitTest(Vec2 canvasPoint) const;

protected:
    /// Appends a quad for a rectangle of the node's local space (y up); uv0 is the top left.
    void AddQuad(const UiDrawContext& context, Rect local, Vec2 uv0, Vec2 uv1, TextureId texture, Color tint) const;
    Affine LocalToOutput(const UiDrawContext& context) const;
};

/// An invisible graphic that only takes touches, for tap areas without art.
class HitArea : public Graphic {
public:
    void Draw(const UiDrawContext&) const override {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<HitArea>(*this); }
};

/// A mask of opaque pixels for Graphic::hitFilter, from an image's alpha (rows top down).
std::function<bool(Vec2)> AlphaHitFilter(std::shared_ptr<const std::vector<std::uint8_t>> alpha, int width, int height,
                                         std::uint8_t threshold = 128);

}  // namespace engine::ui
