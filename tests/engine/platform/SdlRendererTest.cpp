#include "engine/platform/SdlRenderer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/platform/SdlImageDecoder.h"
#include "engine/world/Atlas.h"
#include "engine/world/SceneRenderer.h"
#include "engine/world/SpriteMesh.h"
#include "engine/world/SpriteRenderer.h"

using namespace engine;

namespace {

const std::filesystem::path kFixture =
    std::filesystem::path(VARNOK_SOURCE_DIR) / "tests/engine/world/fixtures/tiny.atlas";

struct Pixels {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    Color At(int x, int y) const {
        const std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

Pixels Read(SdlRenderer& renderer) {
    Pixels p;
    p.rgba = renderer.ReadPixels(p.width, p.height);
    return p;
}

void ExpectNear(Color actual, Color expected, int tolerance, const char* where) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
}

}  // namespace

TEST(SdlRenderer, HeadlessDrawsAtlasSpritesThroughTheCamera) {
    std::string error;
    auto renderer = SdlRenderer::Headless(150, 312, error);
    ASSERT_TRUE(renderer) << error;
    EXPECT_TRUE(renderer->IsSoftware());
    EXPECT_EQ(renderer->OutputSize(), (Vec2{150, 312}));

    SdlImageDecoder decoder;
    Atlas atlas;
    ASSERT_TRUE(atlas.Load(kFixture, decoder, *renderer));
    EXPECT_EQ(renderer->TextureBytes(), 8u * 4 * 4);

    // The output is a fifth of the canvas, so the world shows at 20 pixels a unit.
    Node root;
    Node& red = root.AddChild("red");
    red.SetPosition(Vec2{-1, 0});
    red.SetScale(50);  // 2 x 2 canvas pixels become one unit: screen x 45..65, y 136..156
    red.Add<SpriteRenderer>(atlas.Get("red"));
    Node& blue = root.AddChild("blue");
    blue.SetPosition(Vec2{1, -1});
    auto& panel = blue.Add<SpriteRenderer>(atlas.Get("blue"));
    panel.SetSlicedSize({200, 100});  // screen x 75..115, y 166..186
    panel.color = Color{255, 255, 255, 128};

    Camera camera;
    camera.SetOutputSize(renderer->OutputSize());
    SceneRenderer scene;
    DrawList list;
    scene.Draw(root, camera, list);
    EXPECT_EQ(list.commands.size(), 1u) << "both sprites share the atlas page";
    const Color green{0, 255, 0, 255};
    renderer->Render(list, green);
    EXPECT_EQ(renderer->DrawCalls(), 1u);

    Pixels p = Read(*renderer);
    ASSERT_EQ(p.width, 150);
    ASSERT_EQ(p.height, 312);
    ExpectNear(p.At(55, 146), Color{255, 0, 0, 255}, 1, "red sprite");
    ExpectNear(p.At(95, 176), Color{0, 127, 128, 255}, 3, "half-transparent blue over green");
    ExpectNear(p.At(10, 10), green, 0, "clear colour");
    ExpectNear(p.At(55, 160), green, 0, "below the red sprite's pivot");
    ExpectNear(p.At(118, 176), green, 0, "right of the sliced panel");

    // The same frame as a shot on disk.
    auto file = std::filesystem::temp_directory_path() / ("varnok-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(WriteShot(*renderer, file, error)) << error;
    Image shot;
    ASSERT_TRUE(decoder.Decode(file, shot, error)) << error;
    std::filesystem::remove(file);
    EXPECT_EQ(shot.rgba, p.rgba);
}

TEST(SdlRenderer, ClipsCommandsAndSkipsOnesClippedAway) {
    std::string error;
    auto renderer = SdlRenderer::Headless(40, 40, error);
    ASSERT_TRUE(renderer) << error;
    const Vec2 corners[4] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    DrawList list;
    list.PushClip({10, 10, 10, 10});
    list.AddQuad(0, corners, uvs, Color{255, 255, 255, 255});
    list.PushClip({30, 30, 5, 5});  // does not meet the outer clip: nothing may be drawn
    list.AddQuad(0, corners, uvs, Color{255, 0, 0, 255});
    list.PopClip();
    list.PopClip();
    renderer->Render(list, Color{0, 0, 0, 255});
    Pixels p = Read(*renderer);
    ExpectNear(p.At(15, 15), Color{255, 255, 255, 255}, 0, "inside the clip");
    ExpectNear(p.At(10, 10), Color{255, 255, 255, 255}, 0, "the clip's first pixel");
    ExpectNear(p.At(19, 19), Color{255, 255, 255, 255}, 0, "the clip's last pixel");
    ExpectNear(p.At(20, 19), Color{0, 0, 0, 255}, 0, "just past the clip");
    ExpectNear(p.At(9, 15), Color{0, 0, 0, 255}, 0, "just before the clip");
    ExpectNear(p.At(25, 15), Color{0, 0, 0, 255}, 0, "outside the clip");
    ExpectNear(p.At(32, 32), Color{0, 0, 0, 255}, 0, "an empty clip draws nothing");
    EXPECT_EQ(renderer->DrawCalls(), 1u);
}

TEST(SdlRenderer, TexturesAreAccountedAndPngsRoundTrip) {
    std::string error;
    auto renderer = SdlRenderer::Headless(8, 8, error);
    ASSERT_TRUE(renderer) << error;
    std::vector<std::uint8_t> rgba(3 * 2 * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = std::uint8_t(i * 10);
    TextureId a = renderer->CreateTexture(3, 2, rgba.data());
    TextureId b = renderer->CreateTexture(16, 16, nullptr);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(renderer->TextureBytes(), (3u * 2 + 16 * 16) * 4);
    renderer->DestroyTexture(b);
    EXPECT_EQ(renderer->TextureBytes(), 3u * 2 * 4);

    auto file = std::filesystem::temp_directory_path() / ("varnok-png-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(WritePng(file, 3, 2, rgba.data(), error)) << error;
    Image back;
    SdlImageDecoder decoder;
    ASSERT_TRUE(decoder.Decode(file, back, error)) << error;
    std::filesystem::remove(file);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, rgba);
    EXPECT_FALSE(decoder.Decode(file, back, error)) << "a file that is gone";
    EXPECT_FALSE(error.empty());
}

TEST(SdlRenderer, NineSlicesLeaveNoSeamsAtFractionalScales) {
    std::string error;
    auto renderer = SdlRenderer::Headless(160, 160, error);
    ASSERT_TRUE(renderer) << error;
    SdlImageDecoder decoder;
    Atlas atlas;
    ASSERT_TRUE(atlas.Load(kFixture, decoder, *renderer));
    const Sprite& blue = atlas.Get("blue");  // opaque, sliced one pixel in from each edge
    const Color black{0, 0, 0, 255};
    for (float scale : {0.37f, 0.5f, 0.7213f, 1.0f, 1.333f, 2.47f})
        for (float shift : {0.0f, 0.25f, 0.5f, 0.61f}) {
            // Canvas space (y up) to output pixels (y down) at a scale that is not a whole number.
            const Affine toOutput{scale, 0, 0, -scale, 10.3f + shift, 150.0f - shift};
            const Rect rect{0, 0, 51.7f, 47.3f};
            DrawList list;
            EmitSpriteRect(list, blue, toOutput, rect, Color{255, 255, 255, 255});
            renderer->Render(list, black);
            Pixels p = Read(*renderer);
            const Vec2 low = toOutput.Apply({rect.x, rect.Top()}), high = toOutput.Apply({rect.Right(), rect.y});
            int seams = 0;
            // Every pixel wholly inside the drawn rectangle is covered: none shows the clear colour.
            for (int y = int(std::ceil(low.y)) + 1; y + 1 < int(std::floor(high.y)); ++y)
                for (int x = int(std::ceil(low.x)) + 1; x + 1 < int(std::floor(high.x)); ++x)
                    if (Color c = p.At(x, y); c.r + c.g + c.b < 60) ++seams;
            EXPECT_EQ(seams, 0) << "scale " << scale << ", shift " << shift;
        }
}
