#include "engine/world/text/TextLayout.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/world/text/Font.h"

namespace engine {
namespace {

// The game's two faces: Latin, then Chinese emboldened at 94%.
const Font& GameFont() {
    static const Font font(GameFontFaces());
    return font;
}

std::vector<std::u32string> Lines(const TextLayoutResult& r) {
    std::vector<std::u32string> lines;
    float baseline = 1e9f;
    for (const PlacedGlyph& g : r.glyphs) {
        if (g.pen.y < baseline - 0.01f) {
            lines.emplace_back();
            baseline = g.pen.y;
        }
        lines.back().push_back(g.character);
    }
    return lines;
}

TEST(Font, FallsBackPerCharacterToTheSecondFace) {
    const Font& font = GameFont();
    ASSERT_EQ(font.FaceCount(), 2u);
    EXPECT_EQ(font.Find(U'A').face, 0);
    EXPECT_EQ(font.Find(U'升').face, 1);
    EXPECT_EQ(font.Find(U'\U0001F600').face, -1);  // no face has emoji
    EXPECT_EQ(font.Missing(U"A升\U0001F600\U0001F600 b"), U"\U0001F600");
    // 94% size: a Chinese advance is close to 0.94 em plus the emboldening.
    EXPECT_NEAR(font.Find(U'升').metrics.advance, 0.94f * (1 + 0.04f), 0.02f);
}

TEST(Font, RasterisesFillAndAWiderStroke) {
    const Font& font = GameFont();
    GlyphRef a = font.Find(U'O');
    GlyphBitmap fill = font.Rasterise(a.face, a.metrics.index, 40, 0);
    GlyphBitmap ring = font.Rasterise(a.face, a.metrics.index, 40, 4);
    ASSERT_GT(fill.width, 10);
    EXPECT_NEAR(ring.width, fill.width + 8, 2);  // the stroke grows the glyph on both sides
    EXPECT_NEAR(ring.left, fill.left - 4, 1);
    GlyphBitmap dense = font.Rasterise(a.face, a.metrics.index, 80, 0);
    EXPECT_NEAR(dense.height, fill.height * 2, 2);
}

TEST(TextLayout, WrapsEnglishByWords) {
    TextStyle style;
    style.size = 28;
    const char* text = "Upgrade the fillet machine to earn more coins";
    Vec2 natural = MeasureText(GameFont(), ParseMarkup(text), style);
    TextLayoutResult r = LayoutText(GameFont(), text, style, {natural.x * 0.45f, 500});
    auto lines = Lines(r);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(r.lineCount, int(lines.size()));
    // Every line holds whole words (glyphs carry no spaces): consume the words in order.
    std::vector<std::u32string> words{U"Upgrade", U"the", U"fillet", U"machine", U"to", U"earn", U"more", U"coins"};
    std::size_t next = 0;
    for (const std::u32string& line : lines) {
        std::u32string rest = line;
        while (!rest.empty() && next < words.size() && rest.starts_with(words[next]))
            rest.erase(0, words[next++].size());
        EXPECT_TRUE(rest.empty()) << "a word is cut in line " << EncodeUtf8(line);
    }
    EXPECT_EQ(next, words.size());
    EXPECT_LE(r.extent.x, natural.x * 0.45f + 0.01f);
    EXPECT_FALSE(r.overflows);
    // A newline forces a break; a word longer than the line breaks inside.
    EXPECT_EQ(LayoutText(GameFont(), "a\nb", style, {0, 0}).lineCount, 2);
    EXPECT_GE(LayoutText(GameFont(), "Supercalifragilistic", style, {60, 500}).lineCount, 3);
}

TEST(TextLayout, WrapsChineseBetweenAnyCharactersButNotBeforeClosingPunctuation) {
    TextStyle style;
    style.size = 30;
    const Font& font = GameFont();
    float em = font.Find(U'升').metrics.advance * style.size;
    // Four characters fit a line; the fifth is a full stop that may not start the next line.
    TextLayoutResult r = LayoutText(font, "升级生产速度。很好", style, {em * 5.5f, 500});
    auto lines = Lines(r);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], U"升级生产速");
    EXPECT_EQ(lines[1], U"度。很好");
    for (const char32_t* text : {U"。", U"，", U"！", U"？", U"）", U"、", U"」"})
        EXPECT_FALSE(CanBreakBetween(U'好', text[0])) << EncodeUtf8(text);
    EXPECT_TRUE(CanBreakBetween(U'好', U'很'));
    EXPECT_FALSE(CanBreakBetween(U'（', U'很'));
    EXPECT_FALSE(CanBreakBetween(U'a', U'b'));
    EXPECT_TRUE(CanBreakBetween(U' ', U'b'));
}

TEST(TextLayout, LeavesNoChineseCharacterAloneWithItsPunctuationOnTheLastLine) {
    TextStyle style;
    style.size = 30;
    const Font& font = GameFont();
    float em = font.Find(U'升').metrics.advance * style.size;
    // Five characters fit a line. Broken there, the last line would be "度。" or "度" alone: it
    // takes the character before it too. A last line of two characters and one in a paragraph
    // that a hard break ends stay as they are.
    struct Case {
        const char* text;
        std::vector<std::u32string> lines;
    } cases[] = {
        {"升级生产速度。", {U"升级生产", U"速度。"}},
        {"升级生产速度", {U"升级生产", U"速度"}},
        {"升级生产速度！」", {U"升级生产", U"速度！」"}},
        {"升级生产速度很。", {U"升级生产速", U"度很。"}},
        {"升级生产速度。\n好", {U"升级生产", U"速度。", U"好"}},
        {"升级生产。", {U"升级生产。"}},
    };
    for (const Case& c : cases) {
        TextLayoutResult r = LayoutText(font, c.text, style, {em * 5.5f, 500});
        EXPECT_EQ(Lines(r), c.lines) << c.text;
    }
}

TEST(TextLayout, ShrinksToTheLargestSizeThatFits) {
    TextStyle style;
    style.size = 46;
    style.wrap = false;
    style.shrinkToFit = true;
    style.minSize = 12;
    const char* text = "Fillet Machine";
    float natural = MeasureText(GameFont(), ParseMarkup(text), style).x;
    TextLayoutResult r = LayoutText(GameFont(), text, style, {natural / 2, 200});
    EXPECT_FALSE(r.overflows);
    EXPECT_NEAR(r.size, 23, 0.5f);
    // A roomy box keeps the given size; a hopeless one stops at the minimum and reports it.
    EXPECT_EQ(LayoutText(GameFont(), text, style, {natural + 5, 200}).size, 46);
    TextLayoutResult tiny = LayoutText(GameFont(), text, style, {10, 200});
    EXPECT_EQ(tiny.size, 12);
    EXPECT_TRUE(tiny.overflows);
}

TEST(TextLayout, ReadsColourAndLinkMarkup) {
    TextStyle style;
    style.color = Color::Hex(0x653C20);
    MarkedText m = ParseMarkup("Get <color=#6CC934>+5</color> <link=shop>more</link> <b>x</b>");
    EXPECT_EQ(EncodeUtf8(m.chars), "Get +5 more <b>x</b>");
    ASSERT_EQ(m.linkIds.size(), 1u);
    EXPECT_EQ(m.linkIds[0], "shop");
    TextLayoutResult r = LayoutText(GameFont(), m, style, {1000, 100});
    ASSERT_GE(r.glyphs.size(), 7u);
    EXPECT_EQ(r.glyphs[0].color, Color::Hex(0x653C20));  // G
    EXPECT_EQ(r.glyphs[3].color, Color::Hex(0x6CC934));  // +
    EXPECT_EQ(r.glyphs[5].color, Color::Hex(0x653C20));  // m
    ASSERT_EQ(r.links.size(), 1u);
    ASSERT_EQ(r.links[0].rects.size(), 1u);
    Rect link = r.links[0].rects[0];
    EXPECT_NEAR(link.x, r.glyphs[5].pen.x, 0.01f);
    EXPECT_GT(link.w, 20);
    EXPECT_TRUE(link.Contains({link.x + 1, r.glyphs[5].pen.y + 5}));

    // A cost that cannot be met is marked by name.
    MarkedText cost = ParseMarkup("<color=red>3</color>/5");
    EXPECT_EQ(EncodeUtf8(cost.chars), "3/5");
    EXPECT_EQ(cost.colors[0], Color::Hex(0xF75F4E));
    EXPECT_EQ(cost.colors[1], std::nullopt);
}

TEST(TextLayout, AlignsInsideTheBox) {
    TextStyle style;
    style.size = 28;
    Vec2 box{400, 200};
    struct Case {
        TextAlignH h;
        TextAlignV v;
        float left, top;  // expected block position, as shares of the free room
    };
    Vec2 extent = LayoutText(GameFont(), "Coins", style, box).extent;
    for (Case c :
         {Case{TextAlignH::Left, TextAlignV::Top, 0, 0}, Case{TextAlignH::Center, TextAlignV::Middle, .5f, .5f},
          Case{TextAlignH::Right, TextAlignV::Bottom, 1, 1}}) {
        style.alignH = c.h;
        style.alignV = c.v;
        TextLayoutResult r = LayoutText(GameFont(), "Coins", style, box);
        EXPECT_NEAR(r.bounds.x, (box.x - extent.x) * c.left, 0.5f);
        EXPECT_NEAR(box.y - r.bounds.Top(), (box.y - extent.y) * c.top, 0.5f);
    }
}

TEST(TextLayout, ReportsMissingCharacters) {
    TextLayoutResult r = LayoutText(GameFont(), "ok \U0001F600", TextStyle{}, {500, 100});
    EXPECT_EQ(r.missing, U"\U0001F600");
}

}  // namespace
}  // namespace engine
