/*
 * Checks what the interface draws and what its inspection tools report, without a real display. A
 * test builds a small widget tree on a UiScreen, has the UI system fill a DrawList and reads
 * positions, texture coordinates, colours and clips from its vertices and commands. Box takes a
 * centre and a size in canvas units with y up, while the list holds output pixels with y down,
 * hence the many 1560 - y at the reference size of 750 x 1560. The text tests add a GlyphCache
 * over a fake renderer. The last tests read Tree, Audit and the link callback instead of the list.
 */
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestKit.h"

namespace engine::ui {
namespace {

using test::FakeRenderer;
using test::UiScreen;

Sprite MakeSprite(TextureId texture, Vec2 size, Insets slice = {}) {
    Sprite s;
    s.name = "Test/sprite";
    s.texture = texture;
    // With the texture size below, this region spans u from 64 / 256 = 0.25 to 128 / 256 = 0.5 and
    // v from 0 to 32 / 128 = 0.25, the numbers the tests expect.
    s.region = {64, 0, 64, 32};
    s.textureSize = {256, 128};
    s.size = size;
    s.slice = slice;
    return s;
}

TEST(CanvasDraw, ImagesBecomeQuadsInOutputPixels) {
    UiScreen s;
    s.ui.SetOutput({1500, 3120});  // a dense display: twice the reference
    Sprite sprite = MakeSprite(5, {64, 32});
    Node& n = s.Box("icon", {100, 100}, {64, 32});
    n.Add<Image>().SetSprite(&sprite).color = Color::Hex(0xFF0000);
    DrawList list;
    s.ui.Draw(list, nullptr);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, 5u);
    ASSERT_EQ(list.vertices.size(), 4u);
    // Top left corner: canvas (68, 116) -> output (136, 3120 - 232); texture region's top left.
    EXPECT_EQ(list.vertices[0].position, (Vec2{136, 3120 - 232}));
    // Vertex 2 is the opposite corner: canvas (132, 84), doubled to 264 and 168 and flipped.
    EXPECT_EQ(list.vertices[2].position, (Vec2{264, 3120 - 168}));
    EXPECT_EQ(list.vertices[0].uv, (Vec2{0.25f, 0}));
    EXPECT_EQ(list.vertices[2].uv, (Vec2{0.5f, 0.25f}));
    EXPECT_EQ(list.vertices[0].color, Color::Hex(0xFF0000));
}

TEST(CanvasDraw, SlicedFilledAndRadialImages) {
    UiScreen s;
    // Insets of 8 on each side cut the sprite into three by three parts for the sliced type.
    Sprite sprite = MakeSprite(5, {64, 32}, {8, 8, 8, 8});
    Node& n = s.Box("panel", {375, 780}, {300, 100});
    auto& image = n.Add<Image>();
    image.SetSprite(&sprite);
    image.type = Image::Type::Sliced;
    DrawList list;
    s.ui.Draw(list, nullptr);
    ASSERT_EQ(list.vertices.size(), 36u);  // nine quads
    // The top left corner keeps its 8 px in canvas space.
    EXPECT_EQ(list.vertices[0].position, (Vec2{225, 1560 - 830}));
    EXPECT_EQ(list.vertices[2].position, (Vec2{233, 1560 - 822}));

    image.type = Image::Type::Filled;
    image.fill = Image::Fill::Horizontal;
    image.fillAmount = 0.25f;
    // Cleared before each draw, so that the counts and indices below belong to this draw alone.
    list.Clear();
    s.ui.Draw(list, nullptr);
    ASSERT_EQ(list.vertices.size(), 4u);
    // A quarter of the 300 wide box is 75. The texture is cut by the same share, not squeezed:
    // 0.25 + a quarter of the region's 0.25.
    EXPECT_FLOAT_EQ(list.vertices[1].position.x - list.vertices[0].position.x, 75);
    EXPECT_FLOAT_EQ(list.vertices[1].uv.x, 0.25f + 0.25f * 0.25f);

    image.fill = Image::Fill::Radial360;
    for (float amount : {0.1f, 0.5f, 1.0f}) {
        image.fillAmount = amount;
        list.Clear();
        s.ui.Draw(list, nullptr);
        // A fan from the centre: one triangle per edge stretch between corners.
        std::size_t corners = amount <= 0.1f ? 0 : amount <= 0.5f ? 2 : 4;
        // The box is 300 x 100, so seen from the centre its first corner lies about 72 degrees
        // past twelve o'clock and the second about 108. A tenth of a turn is 36 degrees and passes
        // none, which leaves one triangle; half a turn passes two and gives three; a full turn
        // gives five.
        EXPECT_EQ(list.indices.size() / 3, corners + 1) << amount;
        // Vertex 0 is the centre of the fan, so the rim begins at vertex 1, the middle of the top
        // edge.
        EXPECT_EQ(list.vertices[1].position, (Vec2{375, 1560 - 830}));  // starts at twelve o'clock
    }
}

TEST(CanvasDraw, NativeSizeAspectAndTheGreyLook) {
    UiScreen s;
    Sprite sprite = MakeSprite(5, {64, 32});
    Sprite greyed = MakeSprite(6, {64, 32});
    // A copy, so that changing greySprite leaves the theme that GameTheme returned as it was.
    auto theme = std::make_shared<UiTheme>(*test::GameTheme());
    // The image passes on the very sprite it was given, so comparing addresses is enough to
    // recognise it.
    theme->greySprite = [&](const Sprite& original) { return &original == &sprite ? &greyed : nullptr; };
    s.ui.SetTheme(theme);
    Node& n = s.Box("icon", {375, 780}, {10, 10});
    auto& image = n.Add<Image>();
    // Replaces the 10 x 10 box with the sprite's own size.
    image.SetSprite(&sprite).SetNativeSize();
    EXPECT_EQ(Rt(n).Size(), (Vec2{64, 32}));
    Rt(n).SetSizeDelta({100, 100});
    // A 64 x 32 sprite in a 100 x 100 box fills the width, and its height becomes 100 x 32 / 64 =
    // 50.
    image.preserveAspect = true;
    image.grey = true;
    DrawList list;
    s.ui.Draw(list, nullptr);
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_EQ(list.commands[0].texture, 6u);  // the grey copy
    EXPECT_FLOAT_EQ(list.vertices[1].position.x - list.vertices[0].position.x, 100);
    EXPECT_FLOAT_EQ(list.vertices[3].position.y - list.vertices[0].position.y, 50);  // 2:1 kept
    // Without a grey copy the image is dimmed to a grey of its colour.
    theme->greySprite = nullptr;
    // The interface holds the same theme object, so the hook cleared above is missing from the
    // next draw without another SetTheme.
    image.color = Color::Hex(0x6CC934);
    list.Clear();
    s.ui.Draw(list, nullptr);
    Color c = list.vertices[0].color;
    EXPECT_EQ(list.commands[0].texture, 5u);
    EXPECT_TRUE(c.r == c.g && c.g == c.b);
    // Integer arithmetic: 108 + 201 / 2 = 208. This is an upper bound, not the exact grey.
    EXPECT_LT(c.r, 0x6C + 0xC9 / 2);
}

TEST(CanvasDraw, OutlinedTextDrawsShadowStrokeThenFillAndMakesGlyphsOnce) {
    UiScreen s;
    FakeRenderer renderer;
    GlyphCache glyphs(renderer, 256);
    Node& n = s.Box("title", {375, 780}, {500, 80});
    auto& text = n.Add<Text>();
    text.SetText("Fillet").SetSize(46).SetMaterial("white");
    text.color = Color::Hex(0xFF00FF);  // the material's fill replaces it
    DrawList list;
    s.ui.Draw(list, &glyphs);
    ASSERT_EQ(list.vertices.size(), 6u * 4 * 3);  // six letters, three passes
    // Each pass takes 24 vertices: the shadow starts at 0, the stroke at 24 and the fill at 48.
    // Later vertices are painted over earlier ones, so the fill has to come last.
    EXPECT_EQ(list.vertices[0].color, Color::Hex(0x4A2A1F));
    EXPECT_EQ(list.vertices[6 * 4].color, Color::Hex(0x4A2A1F));
    EXPECT_EQ(list.vertices[12 * 4].color, Color::Hex(0xFFFFFF));
    // The shadow pass sits 2 px lower than the stroke pass.
    EXPECT_FLOAT_EQ(list.vertices[0].position.y - list.vertices[6 * 4].position.y, 2);
    // Stroke glyphs are larger than the fill glyphs.
    float strokeWidth = list.vertices[6 * 4 + 1].position.x - list.vertices[6 * 4].position.x;
    float fillWidth = list.vertices[12 * 4 + 1].position.x - list.vertices[12 * 4].position.x;
    // The stroke widens a glyph by 0.22 of the text size, here about 10 px.
    EXPECT_NEAR(strokeWidth - fillWidth, 0.22f * 46, 2);
    std::size_t cached = glyphs.GlyphCount();
    // Five different letters in two forms make 10. The shadow pass adds no form of its own.
    EXPECT_EQ(cached, 10u);  // F i l e t, filled and stroked; the second l reuses
    int updates = renderer.updates;
    list.Clear();
    s.ui.Draw(list, &glyphs);
    EXPECT_EQ(glyphs.GlyphCount(), cached);
    // A second draw of the same text finds all its glyphs in the cache and uploads nothing.
    EXPECT_EQ(renderer.updates, updates);
    EXPECT_EQ(renderer.textures.size(), glyphs.PageCount());
}

TEST(CanvasDraw, TextIsRasterisedAtTheOutputScale) {
    FakeRenderer renderer;
    GlyphCache glyphs(renderer, 512);
    // Each call builds a new screen, but both share one cache. The glyph made for the small output
    // must not be handed to the large one, or the second H would be a stretched bitmap.
    auto height = [&](Vec2 output) {
        UiScreen s;
        s.ui.SetOutput(output);
        s.Box("t", {375, 780}, {400, 100}).Add<Text>().SetText("H").SetSize(40);
        DrawList list;
        s.ui.Draw(list, &glyphs);
        const Vertex* v = list.vertices.data();
        // Texture coordinates run from 0 to 1 over a page of 512, so this is the glyph's height in
        // texture pixels.
        float uvHeight = (v[2].uv.y - v[0].uv.y) * 512;
        return std::pair{v[2].position.y - v[0].position.y, uvHeight};
    };
    auto [small, smallPixels] = height({750, 1560});
    auto [large, largePixels] = height({2250, 4680});
    EXPECT_NEAR(large, small * 3, 1);
    EXPECT_NEAR(largePixels, smallPixels * 3, 2);  // three times the pixels, not a stretched bitmap
}

TEST(CanvasDraw, SortingOrderMasksAndGroupsShapeTheList) {
    UiScreen s;
    Node& popup = s.root.AddChild("popup");
    Rt(popup).Stretch();
    auto& canvas = popup.Add<Canvas>();
    // The popup is the first child of the root and would be painted first; its own sorting order
    // lifts it above everything added later.
    canvas.overrideSorting = true;
    canvas.sortingOrder = 10;
    s.Box(popup, "popup_bg", {375, 780}, {100, 100}).Add<Image>().color = Color::Hex(0x0000FF);
    s.Box("main_bg", {375, 780}, {100, 100}).Add<Image>().color = Color::Hex(0x00FF00);
    Node& view = s.Box("view", {375, 300}, {200, 200});
    view.Add<RectMask>();
    s.Box(view, "inside", {375, 300}, {50, 50}).Add<Image>();
    // The view covers y from 200 to 400 and this box starts at 675, so it is dropped and adds no
    // vertices.
    s.Box(view, "outside", {375, 700}, {50, 50}).Add<Image>();
    Node& faded = s.Box("faded", {100, 100}, {50, 50});
    faded.Add<CanvasGroup>().alpha = 0.5f;
    s.Box(faded, "half", {100, 100}, {50, 50}).Add<Image>();
    DrawList list;
    s.ui.Draw(list, nullptr);
    // main_bg, inside (clipped), half, then the popup above all.
    ASSERT_EQ(list.vertices.size(), 16u);
    // Four vertices each: main_bg from 0, inside from 4, half from 8, popup_bg from 12.
    EXPECT_EQ(list.vertices[0].color, Color::Hex(0x00FF00));
    EXPECT_EQ(list.vertices[12].color, Color::Hex(0x0000FF));
    // The group's alpha reaches its children: 0.5 x 255 = 127.5, rounded up.
    EXPECT_EQ(list.vertices[8].color.a, 128);
    // A new command begins where the clip changes. The last one holds both half and the popup, as
    // neither is clipped.
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_TRUE(list.commands[1].clipped);
    // The view's top edge is at canvas y 400, so its flipped rectangle starts at 1560 - 400.
    EXPECT_EQ(list.commands[1].clip, (Rect{275, 1560 - 400, 200, 200}));
    EXPECT_FALSE(list.commands[2].clipped);
}

TEST(CanvasDraw, MakesGlyphsOnlyForWhatIsDrawn) {
    UiScreen s;
    FakeRenderer renderer;
    GlyphCache glyphs(renderer, 256);
    Node& view = s.Box("view", {375, 780}, {400, 100});
    view.Add<RectMask>();
    s.Box(view, "shown", {375, 780}, {400, 60}).Add<Text>().SetText("ab");
    // The view ends at y 830 and this text's box starts at 950.
    s.Box(view, "scrolled_out", {375, 980}, {400, 60}).Add<Text>().SetText("cd");
    s.Box("off_screen", {-500, 780}, {200, 60}).Add<Text>().SetText("ef");
    Node& hidden = s.Box("hidden", {375, 300}, {200, 60});
    hidden.Add<Text>().SetText("gh");
    hidden.SetActive(false);
    DrawList list;
    s.ui.Draw(list, &glyphs);
    EXPECT_EQ(glyphs.GlyphCount(), 2u);  // a and b
    // One quad for each of the two letters; the other three texts add neither vertices nor glyphs.
    EXPECT_EQ(list.vertices.size(), 8u);
}

TEST(CanvasTools, TreeListsVisibleWidgetsAndAuditFindsFaults) {
    UiScreen s;
    Node& form = s.root.AddChild("form");
    Rt(form).Stretch();
    auto label = [&](const char* name, Vec2 centre, Vec2 size, const char* text) -> Text& {
        Text& t = s.Box(form, name, centre, size).Add<Text>();
        t.SetText(text);
        return t;
    };
    Node& ok = s.Box(form, "ok_btn", {375, 200}, {200, 88});
    ok.Add<Image>();
    ok.Add<Button>();
    // Spans x from 710 to 810 on a screen 750 wide. A strip of 40 is still visible, but the centre
    // is outside, and Audit reports it.
    Node& off = s.Box(form, "off_btn", {760, 200}, {100, 88});
    off.Add<Image>();
    off.Add<Button>();
    label("title", {375, 1400}, {600, 60}, "Settings");
    TextStyle oneLine;
    oneLine.wrap = false;
    // Without wrapping the line cannot break to fit the 60 wide box, so it has to run over.
    label("long", {375, 1300}, {60, 40}, "A much too long line").SetStyle(oneLine);
    label("raw", {375, 1200}, {600, 60}, "UI_setting_title");
    label("format", {375, 1100}, {600, 60}, "{0} coins");
    label("emoji", {375, 1000}, {600, 60}, "Fish \U0001F41F");
    label("below_zero", {375, 800}, {600, 60}, "0h -5m");
    label("reward_below_zero", {375, 750}, {600, 60}, "x-3");
    label("reduction", {375, 700}, {600, 60}, "Order rest time -30s");  // a minus that is text
    // A paragraph whose box follows a landscape window across the screen; a line that does not
    // wrap may be that wide.
    label("stretched", {375, 650}, {1400, 60}, "Welcome aboard");
    label("banner", {375, 550}, {1400, 60}, "Welcome aboard").SetStyle(oneLine);
    Text& keyed = label("keyed", {375, 900}, {600, 60}, "Music");
    // The shown text equals its key, which Audit takes for a key that was left untranslated.
    keyed.key = "Music";
    Node& hidden = s.Box(form, "hidden_btn", {375, 600}, {100, 100});
    hidden.Add<Image>();
    hidden.SetActive(false);

    std::string tree = s.ui.Tree();
    // Tree prints the left and bottom edges, then width and height, in canvas units: 375 - 100 =
    // 275 and 200 - 44 = 156.
    EXPECT_NE(tree.find("root/form/ok_btn Button 275 156 200 88\n"), std::string::npos) << tree;
    EXPECT_NE(tree.find("root/form/title Text 75 1370 600 60 \"Settings\"\n"), std::string::npos) << tree;
    EXPECT_EQ(tree.find("hidden_btn"), std::string::npos);

    std::vector<std::string> issues = s.ui.Audit();
    // Compares whole messages, so a change of wording in Audit has to be made here too.
    auto has = [&](const std::string& what) {
        return std::any_of(issues.begin(), issues.end(), [&](const std::string& i) { return i == what; });
    };
    EXPECT_TRUE(has("root/form/off_btn: button off the screen"));
    EXPECT_TRUE(has("root/form/long: text overflows its box: \"A much too long line\""));
    EXPECT_TRUE(has("root/form/raw: text looks like a key: UI_setting_title"));
    EXPECT_TRUE(has("root/form/format: placeholder left in text: \"{0} coins\""));
    EXPECT_TRUE(has("root/form/emoji: the fonts lack \"\U0001F41F\""));
    EXPECT_TRUE(has("root/form/keyed: raw text key Music"));
    EXPECT_TRUE(has("root/form/below_zero: a countdown or amount below zero: \"0h -5m\""));
    EXPECT_TRUE(has("root/form/reward_below_zero: a countdown or amount below zero: \"x-3\""));
    EXPECT_TRUE(has("root/form/stretched: a paragraph stretched 1400 wide across the screen: \"Welcome aboard\""));
    // The exact count proves that the widgets not named above, such as reduction and banner, raise
    // nothing.
    EXPECT_EQ(issues.size(), 9u) << fmt::format("{}", fmt::join(issues, "\n"));
}

TEST(CanvasTools, AuditFindsButtonsThatLieOverOneAnother) {
    UiScreen s;
    auto button = [&](Node& parent, const char* name, Vec2 centre, Vec2 size) -> Node& {
        Node& n = s.Box(parent, name, centre, size);
        n.Add<Image>();
        n.Add<Button>();
        return n;
    };
    // A screen behind the form: where its two buttons meet, the form's backdrop takes the tap.
    Node& behind = s.root.AddChild("behind");
    Rt(behind).Stretch();
    // These two overlap between x 350 and 400, which would be reported if nothing lay above them.
    button(behind, "left_btn", {300, 200}, {200, 88});
    button(behind, "right_btn", {450, 200}, {200, 88});
    Node& form = s.root.AddChild("form");
    Rt(form).Stretch();
    // A backdrop that closes the form on a tap beside its buttons covers them whole.
    button(form, "backdrop_btn", {375, 780}, {750, 1560});
    Node& card = button(form, "card_btn", {375, 400}, {300, 200});
    button(card, "badge_btn", {520, 490}, {60, 60});  // on the card's corner, part of the card
    button(form, "ok_btn", {375, 1000}, {200, 88});
    // The arrow starts at x 450 and the OK button ends at 475, so 25 units are contested.
    button(form, "arrow_btn", {500, 1010}, {100, 88});  // over the OK button's right end
    // Starts at x 547 while the arrow ends at 550, so an overlap of 3 is still let through.
    button(form, "next_btn", {577, 1000}, {60, 88});    // touching the arrow, not over it

    std::vector<std::string> issues = s.ui.Audit();
    EXPECT_EQ(issues, std::vector<std::string>{"root/form/arrow_btn: button lies over root/form/ok_btn"})
        << fmt::format("{}", fmt::join(issues, "\n"));
}

TEST(CanvasTools, TappingALinkReportsItsId) {
    UiScreen s;
    Node& n = s.Box("note", {375, 780}, {600, 60});
    auto& text = n.Add<Text>();
    text.SetText("Read the <link=rules>rules</link> first");
    auto& links = n.Add<TextLinkHandler>();
    std::vector<std::string> tapped;
    links.onLink.Add([&](const std::string& id) { tapped.push_back(id); });
    const TextLayoutResult& layout = text.Layout();
    ASSERT_EQ(layout.links.size(), 1u);
    Rect r = layout.links[0].rects[0];
    // The link's rectangle is relative to the text box, whose lower left corner is (375 - 300, 780
    // - 30).
    Vec2 origin{75, 750};
    s.Tap(origin + r.Center());
    // Lands on the first word, outside the link, and must report nothing.
    s.Tap(origin + Vec2{2, 30});
    EXPECT_EQ(tapped, (std::vector<std::string>{"rules"}));
}

}  // namespace
}  // namespace engine::ui
