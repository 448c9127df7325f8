#include "engine/world/WorldText.h"

#include <gtest/gtest.h>

#include "engine/world/Camera.h"
#include "engine/world/SceneRenderer.h"
#include "engine/world/TestRenderer.h"
#include "engine/world/text/GlyphCache.h"

using namespace engine;

namespace {

// The glyph quads of one frame: their count and the box around them, in output pixels.
struct WorldTextDrawn {
    std::size_t quads = 0;
    Rect box;
};

WorldTextDrawn DrawScene(Node& root, GlyphCache* glyphs) {
    Camera camera;
    camera.SetOutputSize({750, 1560});
    DrawList list;
    SceneRenderer renderer;
    renderer.Draw(root, camera, list, glyphs);
    WorldTextDrawn drawn{list.indices.size() / 6, {}};
    if (!list.vertices.empty()) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& v : list.vertices) {
            x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
        }
        drawn.box = {x0, y0, x1 - x0, y1 - y0};
    }
    return drawn;
}

}  // namespace

TEST(WorldText, DrawsCentredOnItsNodeOnlyWithGlyphsAndText) {
    fakes::CountingRenderer renderer;
    GlyphCache glyphs(renderer);
    Node root("root");
    Node& label = root.AddChild("coins");
    label.SetPosition(Vec2{1, 2});  // a unit right and two up from the middle of the screen
    auto& text = label.Add<WorldText>();
    text.SetFont(std::make_shared<Font>(GameFontFaces()));
    text.SetText("+12a");

    EXPECT_EQ(DrawScene(root, nullptr).quads, 0u) << "no glyph cache, no text";
    WorldTextDrawn drawn = DrawScene(root, &glyphs);
    EXPECT_EQ(drawn.quads, 4u) << "one quad a character without an outline";
    // The node sits at 375 + 100, 780 - 200 in output pixels; the text is centred on it.
    EXPECT_NEAR(drawn.box.Center().x, 475, 6);
    EXPECT_NEAR(drawn.box.Center().y, 580, 12);
    EXPECT_GT(renderer.sizes.size(), 0u) << "glyphs went to a texture";

    text.look.outline = 6;
    text.look.shadowOffset = {0, -2};
    EXPECT_EQ(DrawScene(root, &glyphs).quads, 12u) << "shadowed stroke, stroke and fill";
    text.SetText("");
    EXPECT_EQ(DrawScene(root, &glyphs).quads, 0u);
}
