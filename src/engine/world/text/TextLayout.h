#pragma once
// Lays out marked-up text in a box: lines, wrapping, alignment, shrinking and links.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/text/Font.h"

namespace engine {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

/// How a text is set. Sizes are canvas pixels.
struct TextStyle {
    float size = 28;
    float lineSpacing = 1;  // multiple of the font's line height
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    bool wrap = true;
    bool shrinkToFit = false;  // largest size between minSize and size that fits the box
    float minSize = 12;
    bool markup = true;  // read <color> and <link> tags
    Color color;
};

/// Text with its markup read: one colour and link per character.
struct MarkedText {
    std::u32string chars;
    std::vector<std::optional<Color>> colors;
    std::vector<int> links;  // index into linkIds, -1 for none
    std::vector<std::string> linkIds;
};

/// Reads <color=#RRGGBB>..</color> and <link=ID>..</link>; other text, unknown tags included,
/// stays as it stands.
MarkedText ParseMarkup(std::string_view text, bool markup = true);

/// A character placed on its baseline, in box coordinates (origin bottom left, y up).
struct PlacedGlyph {
    char32_t character = 0;
    int face = -1;
    std::uint32_t glyph = 0;
    Vec2 pen;
    float advance = 0;
    Color color;
};

struct TextLinkArea {
    std::string id;
    std::vector<Rect> rects;  // one per line the link spans, box coordinates
};

/// The outcome of a layout: where each glyph goes and how the text fits.
struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLinkArea> links;
    float size = 0;  // the size used, after shrinking
    int lineCount = 0;
    Vec2 extent;             // widest line and block height
    Rect bounds;             // the block inside the box
    bool overflows = false;  // wider or taller than the box
    std::u32string missing;  // characters that no face has
};

/// Lays the text out in a box of `box` size. A box width of 0 or less means no wrapping.
TextLayoutResult LayoutText(const Font& font, const MarkedText& text, const TextStyle& style, Vec2 box);
TextLayoutResult LayoutText(const Font& font, std::string_view text, const TextStyle& style, Vec2 box);
/// The size the text wants: its widest line unwrapped, and its height when wrapped at `width`
/// (unwrapped when `width` <= 0).
Vec2 MeasureText(const Font& font, const MarkedText& text, const TextStyle& style, float width = 0);

/// True between two characters where a line may break before `next`.
bool CanBreakBetween(char32_t previous, char32_t next);
bool IsCjk(char32_t c);

}  // namespace engine
