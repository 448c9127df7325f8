#include "engine/world/SpriteMesh.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A 40 x 20 canvas-pixel panel baked at density 2 into an 80 x 40 region at (20, 60) of a 200 x 100 page.
Sprite Panel() {
    Sprite s;
    s.texture = 5;
    s.region = {20, 60, 80, 40};
    s.textureSize = {200, 100};
    s.size = {40, 20};
    s.pivot = {0.5f, 0};
    s.slice = {4, 6, 2, 8};  // top, right, bottom, left
    s.pixelsPerUnit = 2;
    return s;
}

}  // namespace

TEST(SpriteMesh, NineSliceGridKeepsCornersAndStretchesTheMiddle) {
    Sprite s = Panel();
    SliceGrid g = ComputeSliceGrid(s, SpriteRect(s, {100, 50}));
    const float x[] = {-50, -42, 44, 50}, y[] = {0, 2, 46, 50};
    const float u[] = {0.1f, 0.18f, 0.44f, 0.5f}, v[] = {0.6f, 0.68f, 0.96f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(g.x[i], x[i]) << i;
        EXPECT_FLOAT_EQ(g.y[i], y[i]) << i;
        EXPECT_FLOAT_EQ(g.u[i], u[i]) << i;
        EXPECT_FLOAT_EQ(g.v[i], v[i]) << i;
    }
}

TEST(SpriteMesh, NineSliceNarrowerThanItsInsetsShrinksBothCornersAlike) {
    Sprite s = Panel();
    SliceGrid g = ComputeSliceGrid(s, {0, 0, 7, 3});  // left + right = 14 > 7; bottom + top = 6 > 3
    EXPECT_FLOAT_EQ(g.x[1], 4);
    EXPECT_FLOAT_EQ(g.x[2], 4);
    EXPECT_FLOAT_EQ(g.y[1], 1);
    EXPECT_FLOAT_EQ(g.y[2], 1);
    EXPECT_FLOAT_EQ(g.u[1], 0.18f) << "the texture's corner is squeezed, not cropped";
}

TEST(SpriteMesh, SlicedSpriteEmitsNineQuadsWithTextureRowsMatchingScreenRows) {
    Sprite s = Panel();
    DrawList list;
    // Canvas pixels straight to output pixels with y flipped, origin at (100, 100).
    Affine toOutput{1, 0, 0, -1, 100, 100};
    EmitSpriteRect(list, s, toOutput, SpriteRect(s, {100, 50}), Color{});
    ASSERT_EQ(list.vertices.size(), 36u);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, 5u);
    // Quad 0 is the bottom-left corner: on screen it spans y 98..100, in the texture the bottom rows.
    const Vertex* q = &list.vertices[0];
    EXPECT_EQ(q[0].position, (Vec2{50, 98}));   // top left
    EXPECT_EQ(q[2].position, (Vec2{58, 100}));  // bottom right
    EXPECT_FLOAT_EQ(q[0].uv.y, 0.96f);
    EXPECT_FLOAT_EQ(q[2].uv.y, 1.0f);
    // Quad 8 is the top-right corner.
    q = &list.vertices[32];
    EXPECT_EQ(q[0].position, (Vec2{144, 50}));
    EXPECT_FLOAT_EQ(q[0].uv.x, 0.44f);
    EXPECT_FLOAT_EQ(q[0].uv.y, 0.6f);
}

TEST(SpriteMesh, SimpleSpriteSitsOnItsPivotAndFlipsAboutIt) {
    Sprite s = Panel();
    s.slice = {};
    DrawList list;
    Affine toOutput{1, 0, 0, -1, 100, 100};
    EmitSprite(list, s, toOutput, Color{}, false, false);
    EmitSprite(list, s, toOutput, Color{}, true, true);
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_EQ(list.vertices[0].position, (Vec2{80, 80}));
    EXPECT_EQ(list.vertices[2].position, (Vec2{120, 100}));
    EXPECT_EQ(list.vertices[0].uv, (Vec2{0.1f, 0.6f}));
    // Mirrored both ways the same texture corner lands below and right of the pivot.
    EXPECT_EQ(list.vertices[4].position, (Vec2{120, 120}));
    EXPECT_EQ(list.vertices[4].uv, (Vec2{0.1f, 0.6f}));
}

TEST(SpriteMesh, MissingSpriteDrawsACountedPlaceholder) {
    Sprite s;
    s.name = "gone";
    s.size = {64, 64};
    s.missing = true;
    s.texture = 9;
    DrawList list;
    EmitSprite(list, s, Affine{}, Color{});
    EmitSprite(list, s, Affine{}, Color{});
    EXPECT_EQ(list.missingSpriteDraws, 2u);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, 0u) << "flat colour, not whatever texture the stand-in names";
    EXPECT_EQ(list.vertices[0].color, kMissingSpriteColor);
    list.Clear();
    EXPECT_EQ(list.missingSpriteDraws, 0u);
}
