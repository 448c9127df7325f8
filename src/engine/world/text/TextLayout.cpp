/*
 * Turns marked-up text into positioned glyphs, link rectangles and an overall extent. ParseMarkup
 * strips the tags into per-character colours and links, Shape finds glyphs and size-independent
 * advances, BreakLines cuts lines for a given size, and LayoutAt measures them and, if asked,
 * places them. LayoutText may run LayoutAt several times to find a size that fits. Characters,
 * colours, links, glyph references and advances are parallel arrays that share one index.
 */
#include "engine/world/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::u32string_view kClosing = U"，。！？）、；：」』》〉】〕”’…·,.!?)]};:%";
constexpr std::u32string_view kOpening = U"（《〈「『【〔“‘([{";

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Takes six hex digits, or eight with alpha in the last two, with or without a leading '#'.
// Anything else gives no colour, and the caller then keeps the tag as text.
std::optional<Color> ParseColor(std::u32string_view hex) {
    // The one named colour: the red of a cost that cannot be met.
    if (hex == U"red") return Color::Hex(0xF75F4E);
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char32_t c : hex) {
        int digit = c >= '0' && c <= '9'   ? int(c - '0')
                    : c >= 'a' && c <= 'f' ? int(c - 'a' + 10)
                    : c >= 'A' && c <= 'F' ? int(c - 'A' + 10)
                                           : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + std::uint32_t(digit);
    }
    return hex.size() == 6 ? Color::Hex(value) : Color::Hex(value >> 8, std::uint8_t(value & 0xFF));
}

struct Line {
    std::size_t begin = 0, end = 0;  // characters [begin, end), trailing spaces and newline excluded
    float width = 0;
};

// Advances at size 1, kerning folded into the character before the pair.
std::vector<GlyphRef> Shape(const Font& font, const MarkedText& text, std::vector<float>& advances) {
    std::vector<GlyphRef> refs(text.chars.size());
    advances.assign(text.chars.size(), 0);
    for (std::size_t i = 0; i < text.chars.size(); ++i) {
        refs[i] = font.Find(text.chars[i]);
        advances[i] = text.chars[i] == '\n' ? 0 : refs[i].metrics.advance;
        // A pair is kerned only within one face. Adding the kerning to the earlier advance moves
        // the later glyph and keeps line widths a plain sum of advances.
        if (i > 0 && refs[i].face >= 0 && refs[i].face == refs[i - 1].face)
            advances[i - 1] += font.Kerning(refs[i].face, refs[i - 1].metrics.index, refs[i].metrics.index);
    }
    return refs;
}

bool IsClosing(char32_t c) {
    return kClosing.find(c) != std::u32string_view::npos;
}

// A wrapped paragraph whose last line would hold a single Chinese character and its closing
// punctuation ("币。") leaves that character stranded from its word: the break moves to the
// opportunity before, so the last line takes one more character, when that line still fits.
std::size_t AvoidStrandedLastLine(const std::u32string& c, const std::vector<float>& advances, float size,
                                  float maxWidth, std::size_t begin, std::size_t next) {
    // With characters 10 wide and a limit of 50, six Chinese characters and a full stop first
    // break before the sixth. The last line then has a body of 1 and a width of 20; taking the
    // fifth character too makes 30, which fits, so the break moves to index 4.
    std::size_t end = next;
    while (end < c.size() && c[end] != '\n') ++end;
    int body = 0;
    for (std::size_t j = next; j < end; ++j)
        if (!IsSpace(c[j]) && !IsClosing(c[j])) ++body;
    if (body != 1 || next >= end || !IsCjk(c[next])) return next;
    float rest = 0;
    for (std::size_t j = next; j < end; ++j) rest += advances[j] * size;
    // Stopping above begin + 1 leaves at least two characters on the line that gives one up.
    for (std::size_t j = next - 1; j > begin + 1; --j) {
        rest += advances[j] * size;
        if (rest > maxWidth + 0.01f) return next;
        if (CanBreakBetween(c[j - 1], c[j])) return j;
    }
    return next;
}

// Walks forward until the text ends, a newline comes or a character overflows. Empty text still
// gives one empty line, and so does whatever follows a final newline. A maxWidth of 0 turns
// wrapping off.
std::vector<Line> BreakLines(const MarkedText& text, const std::vector<float>& advances, float size, float maxWidth) {
    std::vector<Line> lines;
    const std::u32string& c = text.chars;
    std::size_t i = 0;
    while (true) {
        Line line{i, i, 0};
        float x = 0;
        std::size_t breakAt = SIZE_MAX, next = 0, k = i;
        bool hard = false, atEnd = false;
        for (;; ++k) {
            if (k == c.size()) {
                atEnd = true;
                break;
            }
            if (c[k] == '\n') {
                hard = true;
                next = k + 1;
                break;
            }
            if (k > line.begin && CanBreakBetween(c[k - 1], c[k])) breakAt = k;
            float advance = advances[k] * size;
            // Spaces may hang past the edge without forcing a wrap. The first character of a line
            // is accepted whatever its width, so each line makes progress even in a very narrow
            // box. The slack absorbs float rounding in text that exactly fills the line.
            if (maxWidth > 0 && !IsSpace(c[k]) && k > line.begin && x + advance > maxWidth + 0.01f) {
                // With no break opportunity on the line, such as one long word, the cut falls
                // right before the character that overflowed.
                next =
                    breakAt != SIZE_MAX ? AvoidStrandedLastLine(c, advances, size, maxWidth, line.begin, breakAt) : k;
                break;
            }
            x += advance;
            if (!IsSpace(c[k])) {
                line.end = k + 1;
                line.width = x;
            }
        }
        // The scan ran past the break, so the end and width are measured again up to `next` only.
        if (!hard && !atEnd) {  // wrapped: the line ends at the break
            line.end = line.begin;
            line.width = 0;
            float w = 0;
            for (std::size_t j = line.begin; j < next; ++j) {
                w += advances[j] * size;
                if (!IsSpace(c[j])) {
                    line.end = j + 1;
                    line.width = w;
                }
            }
        }
        lines.push_back(line);
        if (atEnd) break;
        i = next;
        if (!hard)  // a wrapped line does not begin with the spaces it broke at
            while (i < c.size() && IsSpace(c[i])) ++i;
    }
    return lines;
}

// Lays the text out at one size. With `place` false it stops after the extent and the overflow
// flag, which is all that the size search and MeasureText need.
TextLayoutResult LayoutAt(const Font& font, const MarkedText& text, const std::vector<GlyphRef>& refs,
                          const std::vector<float>& advances, const TextStyle& style, Vec2 box, float size,
                          bool place) {
    TextLayoutResult result;
    result.size = size;
    float wrapWidth = style.wrap ? box.x : 0;
    std::vector<Line> lines = BreakLines(text, advances, size, wrapWidth);
    float step = font.LineHeight() * size * style.lineSpacing;
    float ascent = font.Ascender() * size, descent = -font.Descender() * size;
    result.lineCount = int(lines.size());
    for (const Line& line : lines) result.extent.x = std::max(result.extent.x, line.width);
    // The first line takes ascent plus descent and each further line one step, so line spacing
    // adds nothing below the last line.
    result.extent.y = lines.empty() ? 0 : ascent + descent + step * float(lines.size() - 1);
    result.overflows = result.extent.x > box.x + 0.5f || result.extent.y > box.y + 0.5f;
    if (!place) return result;

    // y points up and the box starts at 0, so `top` is the upper edge of the text. For a box 80
    // high and text 30 high, Middle gives 55 and the text spans 55 down to 25, centred on 40.
    float top = style.alignV == TextAlignV::Top      ? box.y
                : style.alignV == TextAlignV::Middle ? (box.y + result.extent.y) / 2
                                                     : result.extent.y;
    float left = box.x;
    result.links.resize(text.linkIds.size());
    for (std::size_t k = 0; k < text.linkIds.size(); ++k) result.links[k].id = text.linkIds[k];
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        float x = style.alignH == TextAlignH::Left     ? 0
                  : style.alignH == TextAlignH::Center ? (box.x - line.width) / 2
                                                       : box.x - line.width;
        left = std::min(left, x);
        float baseline = top - ascent - step * float(n);
        // A width of -1 marks a link that has not appeared on this line. Each line gets its own
        // rectangle per link, so a link that wraps ends up with several.
        std::vector<Rect> linkRects(text.linkIds.size(), Rect{0, 0, -1, 0});
        for (std::size_t i = line.begin; i < line.end; ++i) {
            float advance = advances[i] * size;
            if (!IsSpace(text.chars[i])) {
                Color color = text.colors[i] ? *text.colors[i] : style.color;
                result.glyphs.push_back(
                    {text.chars[i], refs[i].face, refs[i].metrics.index, {x, baseline}, advance, color});
                // A character that no face has is still placed, with face -1, which EmitPass
                // skips; it is listed in `missing` once.
                if (refs[i].face < 0 && result.missing.find(text.chars[i]) == std::u32string::npos)
                    result.missing.push_back(text.chars[i]);
            }
            if (int link = text.links[i]; link >= 0) {
                Rect& r = linkRects[std::size_t(link)];
                if (r.w < 0) r = {x, baseline - descent, 0, ascent + descent};
                r.w = x + advance - r.x;
            }
            x += advance;
        }
        for (std::size_t k = 0; k < linkRects.size(); ++k)
            if (linkRects[k].w >= 0) result.links[k].rects.push_back(linkRects[k]);
    }
    result.bounds = {lines.empty() ? 0 : left, top - result.extent.y, result.extent.x, result.extent.y};
    return result;
}

}  // namespace

// Characters that may be broken beside without a space. The ideographic space falls in the first
// range too, but CanBreakBetween tests for spaces first.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF) ||
           c == 0x2026 || c == 0x201C || c == 0x201D || c == 0x2018 || c == 0x2019;
}

// The order of the tests matters. Spaces stay at the end of the line they follow, so the break
// comes after them. Closing punctuation may not start a line, nor opening punctuation end one. Two
// Latin letters never split here, but a Latin letter and a Chinese character may.
bool CanBreakBetween(char32_t previous, char32_t next) {
    if (IsSpace(next)) return false;
    if (IsSpace(previous)) return true;
    if (IsClosing(next)) return false;
    if (kOpening.find(previous) != std::u32string_view::npos) return false;
    return IsCjk(previous) || IsCjk(next);
}

// Only recognised tags are removed. An unknown tag, a bad colour or a '<' without a '>' stays as
// visible text, beginning with the '<' itself. With `markup` false every '<' is plain text.
MarkedText ParseMarkup(std::string_view source, bool markup) {
    MarkedText out;
    std::u32string text = DecodeUtf8(source);
    std::vector<Color> colorStack;
    std::vector<int> linkStack;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (markup && text[i] == '<') {
            std::size_t close = text.find('>', i);
            if (close != std::u32string::npos) {
                std::u32string_view tag(text.data() + i + 1, close - i - 1);
                bool known = true;
                if (tag.starts_with(U"color=")) {
                    if (auto color = ParseColor(tag.substr(6)))
                        colorStack.push_back(*color);
                    else
                        known = false;
                } else if (tag == U"/color") {
                    // Tags nest, so closing one restores the colour around it; a stray closing tag
                    // is dropped without effect.
                    if (!colorStack.empty()) colorStack.pop_back();
                } else if (tag.starts_with(U"link=")) {
                    std::u32string_view id = tag.substr(5);
                    if (id.size() >= 2 && (id[0] == '"' || id[0] == '\'') && id.back() == id[0])
                        id = id.substr(1, id.size() - 2);
                    // The stack holds an index into linkIds, not the id, so two links with the
                    // same id stay separate entries.
                    linkStack.push_back(int(out.linkIds.size()));
                    out.linkIds.push_back(EncodeUtf8(id));
                } else if (tag == U"/link") {
                    if (!linkStack.empty()) linkStack.pop_back();
                } else {
                    known = false;
                }
                if (known) {
                    i = close;
                    continue;
                }
            }
        }
        if (text[i] == '\r') continue;
        out.chars.push_back(text[i]);
        // No colour here means the style's own colour, which LayoutAt fills in.
        out.colors.push_back(colorStack.empty() ? std::nullopt : std::optional<Color>(colorStack.back()));
        out.links.push_back(linkStack.empty() ? -1 : linkStack.back());
    }
    return out;
}

// The advances are computed once and scaled for each trial size, so shrinking does not look glyphs
// up again.
TextLayoutResult LayoutText(const Font& font, const MarkedText& text, const TextStyle& style, Vec2 box) {
    std::vector<float> advances;
    std::vector<GlyphRef> refs = Shape(font, text, advances);
    float size = style.size;
    if (style.shrinkToFit && style.minSize < style.size &&
        LayoutAt(font, text, refs, advances, style, box, size, false).overflows) {
        // Binary search for the largest size that fits, to a quarter pixel.
        float lo = style.minSize, hi = style.size;
        // `lo` is either a size that fits or the minimum, which is not tested itself. Between 20
        // and 40 the gap halves seven times, to about 0.16. If even the minimum overflows, the
        // text is laid out at it and the result's overflow flag stays set.
        while (hi - lo > 0.25f) {
            float mid = (lo + hi) / 2;
            (LayoutAt(font, text, refs, advances, style, box, mid, false).overflows ? hi : lo) = mid;
        }
        size = lo;
    }
    return LayoutAt(font, text, refs, advances, style, box, size, true);
}

TextLayoutResult LayoutText(const Font& font, std::string_view text, const TextStyle& style, Vec2 box) {
    return LayoutText(font, ParseMarkup(text, style.markup), style, box);
}

// Measures at the style's full size, ignoring shrinkToFit. If the unwrapped text is wider than
// `width`, only the height is taken from a wrapped layout; the returned x remains the unwrapped
// width.
Vec2 MeasureText(const Font& font, const MarkedText& text, const TextStyle& style, float width) {
    std::vector<float> advances;
    std::vector<GlyphRef> refs = Shape(font, text, advances);
    TextStyle plain = style;
    plain.wrap = false;
    Vec2 natural = LayoutAt(font, text, refs, advances, plain, {0, 0}, style.size, false).extent;
    if (width > 0 && style.wrap && natural.x > width)
        natural.y = LayoutAt(font, text, refs, advances, style, {width, 0}, style.size, false).extent.y;
    return natural;
}

}  // namespace engine
