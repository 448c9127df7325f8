/*
 * Feeds hand-made draw lists to DrawBatcher::Merge, which rewrites a list in place so that quads
 * of one texture and clip share a command. The first two tests compare the resulting commands with
 * expected ones; the last renders a random list before and after merging and compares pixels. What
 * must hold throughout is that quads which touch or overlap keep their painting order and that no
 * quad is lost.
 */
#include "engine/world/DrawBatcher.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/platform/SdlRenderer.h"

using namespace engine;

namespace {

// Adds one quad covering r with the whole texture on it, corners running from {x, y} along the
// bottom edge and round. The default colour leaves the tests to differ in texture, place and clip.
void Quad(DrawList& list, TextureId texture, Rect r, Color color = {}) {
    const Vec2 corners[4] = {{r.x, r.y}, {r.Right(), r.y}, {r.Right(), r.Top()}, {r.x, r.Top()}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.AddQuad(texture, corners, uvs, color);
}

// The textures of the commands in drawing order, with the quads (six indices each) of each.
std::vector<std::pair<TextureId, std::uint32_t>> Calls(const DrawList& list) {
    std::vector<std::pair<TextureId, std::uint32_t>> calls;
    // A quad is two triangles, so six indices; dividing turns the index count back into quads.
    for (const auto& c : list.commands) calls.emplace_back(c.texture, c.indexCount / 6);
    return calls;
}

using Calls_ = std::vector<std::pair<TextureId, std::uint32_t>>;

}  // namespace

TEST(DrawBatcher, JoinsATextureAcrossWhatLiesApartAndKeepsWhatOverlapsInOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<TextureId, Rect>> quads;
        Calls_ calls;
    };
    // Quads are listed in painting order and calls as texture and quad count. In the second case,
    // texture 2 spans 95 to 105 and overlaps the later quad at 100, so joining that quad to the
    // first would paint it underneath; three calls remain. In the counters case the pluses overlap
    // the icons and have to follow them, so texture 1 needs two calls, and eight quads end in four
    // calls.
    const Case cases[] = {
        {"a draw between that lies apart is passed over",
         {{1, {0, 0, 10, 10}}, {2, {50, 0, 10, 10}}, {1, {100, 0, 10, 10}}},
         {{1, 2}, {2, 1}}},
        {"a draw between that covers the later one stays between",
         {{1, {0, 0, 10, 10}}, {2, {95, 0, 10, 10}}, {1, {100, 0, 10, 10}}},
         {{1, 1}, {2, 1}, {1, 1}}},
        {"edges that meet count as touching",
         {{1, {0, 0, 10, 10}}, {2, {90, 0, 10, 10}}, {1, {100, 0, 10, 10}}},
         {{1, 1}, {2, 1}, {1, 1}}},
        {"it joins the nearest earlier partner, past several others",
         {{1, {0, 0, 10, 10}}, {2, {30, 0, 10, 10}}, {3, {60, 0, 10, 10}}, {2, {90, 0, 10, 10}}, {1, {120, 0, 10, 10}}},
         {{1, 2}, {2, 2}, {3, 1}}},
        {"a batch that grew blocks what its new part covers",
         {{1, {0, 0, 10, 10}}, {2, {100, 0, 10, 10}}, {2, {0, 50, 10, 10}}, {1, {0, 50, 10, 10}}},
         {{1, 1}, {2, 2}, {1, 1}}},
        {"a batch's far-apart parts do not block what lies between them",
         {{2, {100, 50, 10, 10}},
          {1, {0, 0, 10, 10}},
          {3, {300, 300, 10, 10}},
          {1, {200, 0, 10, 10}},
          {2, {100, 0, 10, 10}}},
         {{2, 2}, {1, 2}, {3, 1}}},
        {"what can wait is drawn later with its texture: two counters, each a pill, an icon, a plus and a label",
         {{1, {0, 0, 40, 20}},
          {2, {0, 0, 20, 20}},
          {1, {15, 15, 10, 10}},
          {3, {25, 5, 10, 10}},
          {1, {100, 0, 40, 20}},
          {2, {100, 0, 20, 20}},
          {1, {115, 15, 10, 10}},
          {3, {125, 5, 10, 10}}},
         {{1, 2}, {2, 2}, {1, 2}, {3, 2}}},
        {"a draw's far-apart parts do not hold back what lies between them",
         {{1, {100, 100, 10, 10}}, {2, {0, 0, 10, 10}}, {2, {200, 200, 10, 10}}, {1, {100, 100, 10, 10}}},
         {{1, 2}, {2, 2}}},
    };
    for (const Case& c : cases) {
        // Puts the case's name into failure messages, as the checks below are shared by all cases.
        SCOPED_TRACE(c.name);
        DrawList list;
        for (const auto& [texture, rect] : c.quads) Quad(list, texture, rect);
        DrawBatcher batcher;
        batcher.Merge(list);
        EXPECT_EQ(Calls(list), c.calls);
        // Merging moves indices about but must neither drop nor repeat a quad.
        EXPECT_EQ(list.indices.size(), c.quads.size() * 6);
    }
}

TEST(DrawBatcher, OnlyTheSameClipJoins) {
    DrawList list;
    list.PushClip({0, 0, 50, 50});
    Quad(list, 1, {0, 0, 10, 10});
    list.PopClip();
    Quad(list, 2, {60, 0, 10, 10});
    list.PushClip({0, 0, 50, 50});
    Quad(list, 1, {20, 20, 10, 10});
    list.PopClip();
    list.PushClip({0, 0, 40, 50});
    Quad(list, 1, {30, 30, 5, 5});
    list.PopClip();
    DrawBatcher batcher;
    batcher.Merge(list);
    // The first two quads under the 50 x 50 clip join across the unclipped one, which lies apart
    // at x = 60. The last has the same texture but a 40 px wide clip, so it stays on its own.
    ASSERT_EQ(Calls(list), (Calls_{{1, 2}, {2, 1}, {1, 1}}));
    EXPECT_TRUE(list.commands[0].clipped);
    EXPECT_EQ(list.commands[0].clip, (Rect{0, 0, 50, 50}));
    EXPECT_FALSE(list.commands[1].clipped);
    EXPECT_EQ(list.commands[2].clip, (Rect{0, 0, 40, 50}));
}

// Many half-transparent quads of a few textures, some overlapping and some clipped: the batched
// list paints exactly the pixels of the list as it was built, with fewer calls.
TEST(DrawBatcher, TheFrameLooksTheSameWithFewerCalls) {
    // 300 quads fit one span of the ordering; 1500 make several, which keep their order.
    for (int quads : {300, 1500}) {
        SCOPED_TRACE(quads);
        std::string error;
        auto renderer = SdlRenderer::Headless(400, 400, error);
        ASSERT_TRUE(renderer) << error;
        std::vector<TextureId> textures;
        // The three textures differ in colour, so painting overlapping quads in the wrong order
        // shows in the pixels.
        for (std::uint8_t shade : {40, 120, 200}) {
            std::vector<std::uint8_t> rgba(8 * 8 * 4);
            for (std::size_t i = 0; i < rgba.size(); i += 4) {
                rgba[i] = shade;
                rgba[i + 1] = std::uint8_t(255 - shade);
                rgba[i + 2] = std::uint8_t(i);
                rgba[i + 3] = 255;
            }
            textures.push_back(renderer->CreateTexture(8, 8, rgba.data()));
        }
        // A fixed seed makes a failure repeatable. Taking the remainder by hand avoids the
        // standard distributions, whose results differ between libraries.
        std::mt19937 random(7);
        auto roll = [&](int n) { return int(random() % unsigned(n)); };
        DrawList list;
        for (int i = 0; i < quads; ++i) {
            // About one quad in five gets a clip of its own, which limits what it can join.
            bool clipped = roll(5) == 0;
            if (clipped) list.PushClip({float(roll(300)), float(roll(300)), 60, 60});
            Rect r{float(roll(390)) + 0.5f, float(roll(390)), float(2 + roll(14)), float(2 + roll(14))};
            // The alpha runs from 80 to 249, so no quad is fully opaque and what lies underneath
            // still counts.
            Quad(list, textures[std::size_t(roll(3))], r, Color{255, 255, 255, std::uint8_t(80 + roll(170))});
            if (clipped) list.PopClip();
        }
        // Both frames are drawn over the same opaque background, so leftovers of the first cannot
        // affect the second.
        auto pixels = [&](const DrawList& frame) {
            renderer->Render(frame, Color{10, 20, 30, 255});
            int w = 0, h = 0;
            return renderer->ReadPixels(w, h);
        };
        // The picture and the command count have to be taken before Merge, which changes the list
        // itself.
        auto before = pixels(list);
        std::size_t calls = list.commands.size();
        DrawBatcher batcher;
        batcher.Merge(list);
        EXPECT_LT(list.commands.size(), calls * 2 / 3) << calls;
        // Compared inside EXPECT_TRUE so that a failure does not print two whole pixel buffers.
        EXPECT_TRUE(pixels(list) == before);
        EXPECT_EQ(list.indices.size(), std::size_t(quads) * 6);
    }
}
