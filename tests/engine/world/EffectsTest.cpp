// Particles, world fill bars and lines.

#include <gtest/gtest.h>

#include "engine/world/FillBar.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/Node.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/SceneRenderer.h"

using namespace engine;

namespace {

// A sprite that fills its whole 10 x 10 texture. Texture 2 lets the bar test tell the background
// from a fill on texture 3.
Sprite Dot() {
    Sprite s;
    s.texture = 2;
    s.region = {0, 0, 10, 10};
    s.textureSize = {10, 10};
    s.size = {10, 10};
    return s;
}

// A fixed sequence standing in for the game's random source.
struct Sequence {
    std::vector<float> values;
    std::size_t next = 0;
    // Starts over at the end of the list, so values must hold at least one number.
    float operator()() { return values[next++ % values.size()]; }
};

}  // namespace

TEST(ParticleEmitter, EmitsAtItsRateAgesAndFallsWhetherOrNotDrawn) {
    Node root;
    // The emitter gets its own copy of the sequence, so the draws are the same in each run.
    auto& emitter = root.Add<ParticleEmitter>(Sequence{{0.0f, 1.0f, 0.5f, 0.75f}});
    emitter.sprite = Dot();
    emitter.rate = 10;
    emitter.lifetime = {1, 1};
    emitter.velocityX = {-1, 1};
    emitter.velocityY = {0, 0};
    emitter.gravity = {0, -10};
    for (int i = 0; i < 25; ++i) root.UpdateTree(0.01f);  // 0.25 s at 10 a second
    // At 10 a second one particle appears each 0.1 s, so 0.25 s give two.
    EXPECT_EQ(emitter.Alive(), 2u);

    // Emission stops here so that later counts follow from ages alone.
    emitter.rate = 0;
    emitter.Burst(3);
    EXPECT_EQ(emitter.Alive(), 5u);
    // The two from the rate are 0.15 s and 0.05 s old; each lives 1 s.
    root.UpdateTree(0.9f);
    // The older of the two reaches 1.05 s and dies; the other, at 0.95 s, and the burst of three,
    // at 0.9 s, live on.
    EXPECT_EQ(emitter.Alive(), 4u);
    Rect bounds;
    ASSERT_TRUE(emitter.Bounds(bounds));
    // Falling for 0.9 s at 10 units per second squared covers 0.5 * 10 * 0.81 = 4.05 units.
    EXPECT_LT(bounds.y, -4) << "gravity pulled the burst down";
    EXPECT_GT(bounds.w, 1) << "the burst spread sideways";
    root.UpdateTree(0.2f);
    EXPECT_EQ(emitter.Alive(), 0u);
}

TEST(ParticleEmitter, FadesAndShrinksOverLife) {
    Node root;
    auto& emitter = root.Add<ParticleEmitter>([] { return 0.0f; });
    emitter.sprite = Dot();
    // Equal ends of the range fix the lifetime whatever the random source returns.
    emitter.lifetime = {2, 2};
    emitter.gravity = {};
    emitter.startSize = 2;
    emitter.endSize = 0;
    emitter.startAlpha = 1;
    emitter.endAlpha = 0;
    emitter.Burst(1);
    root.UpdateTree(0.5f);  // a quarter of its life: size 1.5, alpha 0.75

    Camera camera;
    DrawList list;
    SceneRenderer scene;
    scene.Draw(root, camera, list);
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(list.vertices[1].position.x - list.vertices[0].position.x, 15);  // 10 px * 1.5
    // 0.75 of 255 is 191.25, stored as 191.
    EXPECT_EQ(list.vertices[0].color.a, 191);
}

TEST(FillBar, FillGrowsFromTheLeftInsideThePadding) {
    Node root;
    auto& bar = root.Add<FillBar>();
    bar.background = Dot();
    bar.fill = Dot();
    bar.fill.texture = 3;
    bar.size = {200, 40};
    bar.padding = {5, 10, 5, 10};
    bar.SetValue(1.5f);
    // Values above 1 are held at 1, so the fill cannot grow past its bar.
    EXPECT_EQ(bar.Value(), 1);
    bar.SetValue(0.25f);
    // The bar is centred on the node, from -100 to 100 and -20 to 20. Padding of 10 at the sides
    // and 5 above and below leaves 180 x 30, and a quarter of 180 is 45.
    EXPECT_EQ(bar.FillRect(), (Rect{-90, -15, 45, 30}));

    Camera camera;
    DrawList list;
    SceneRenderer scene;
    scene.Draw(root, camera, list);
    // Background and fill have different textures, so each is a command of its own, with the fill
    // drawn second and on top.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[1].texture, 3u);

    bar.SetValue(0);
    // Emptied first, so that the count is of the second drawing alone.
    list.Clear();
    scene.Draw(root, camera, list);
    EXPECT_EQ(list.commands.size(), 1u) << "an empty bar draws no fill";
}

TEST(LineRenderer, DrawsEachSegmentAsWideAsAsked) {
    Node root;
    auto& line = root.Add<LineRenderer>();
    line.points = {{0, 0}, {1, 0}, {1, 1}};
    line.width = 0.2f;
    Camera camera;  // 100 output pixels a unit
    DrawList list;
    SceneRenderer scene;
    scene.Draw(root, camera, list);
    // Two vertices for each of the three points: the corner's pair is shared by both segments,
    // which take six indices each.
    ASSERT_EQ(list.vertices.size(), 6u);
    EXPECT_EQ(list.indices.size(), 12u);
    // The flat start spans 20 pixels across the line.
    EXPECT_NEAR((list.vertices[0].position - list.vertices[1].position).Length(), 20, 1e-3);
    // The mitred corner reaches sqrt(2) times the half width.
    EXPECT_NEAR((list.vertices[2].position - list.vertices[3].position).Length(), 20 * std::sqrt(2.0f), 1e-3);
}
