/*
 * Checks how DrawList groups quads into commands as they are added: a quad extends the last
 * command if texture and clip are the same, and otherwise starts a new one. PushClip and PopClip
 * work as a stack, so each push here is paired with a pop.
 */
#include "engine/world/DrawList.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The quads all lie in the same place, since position plays no part in this grouping.
void DrawListQuad(DrawList& list, TextureId texture) {
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.AddQuad(texture, corners, uvs, Color{});
}

}  // namespace

TEST(DrawList, MergesRunsOfOneTextureAndClipAndBreaksOnEitherChange) {
    DrawList list;
    DrawListQuad(list, 1);
    DrawListQuad(list, 1);
    DrawListQuad(list, 2);  // new texture
    list.PushClip({0, 0, 100, 100});
    DrawListQuad(list, 2);  // same texture, now clipped
    list.PushClip({50, 50, 100, 100});
    DrawListQuad(list, 2);  // a narrower clip
    list.PopClip();
    DrawListQuad(list, 2);  // back to the first clip
    DrawListQuad(list, 2);
    list.PopClip();
    DrawListQuad(list, 2);  // unclipped again
    ASSERT_EQ(list.commands.size(), 6u);
    // Two quads make 12 indices. The commands follow each other without gaps, starting at 0, 12,
    // 18, 24, 30 and 42.
    const std::uint32_t counts[] = {12, 6, 6, 6, 12, 6};
    std::uint32_t first = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(list.commands[i].indexCount, counts[i]) << i;
        EXPECT_EQ(list.commands[i].firstIndex, first) << i;
        first += counts[i];
    }
    EXPECT_FALSE(list.commands[1].clipped);
    EXPECT_EQ(list.commands[2].clip, (Rect{0, 0, 100, 100}));
    EXPECT_EQ(list.commands[3].clip, (Rect{50, 50, 50, 50})) << "nested clips intersect";
    // The clip equals that of command 2, yet the two stay apart, as just neighbouring quads are
    // joined.
    EXPECT_EQ(list.commands[4].clip, (Rect{0, 0, 100, 100}));
    EXPECT_TRUE(list.commands[4].clipped);
    EXPECT_FALSE(list.commands[5].clipped);
    // Eight quads of four vertices each.
    EXPECT_EQ(list.vertices.size(), 32u);
    EXPECT_EQ(list.indices[6], 4u) << "the second quad's indices point at its own vertices";

    list.Clear();
    EXPECT_TRUE(list.commands.empty() && list.vertices.empty() && list.indices.empty());
}
