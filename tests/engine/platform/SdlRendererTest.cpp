/*
 * Draws into headless renderers and reads the pixels back, so that each rule of drawing is checked
 * by the colours on the output. A test builds a DrawList, by hand or through SceneRenderer, passes
 * it to Render, and then looks at the pixels, the draw call count, the texture bytes and the
 * logged errors. Much of it concerns textures on demand, whose reader callback runs when a draw
 * first needs the texture and not when the texture is created. The image decoder is tested on
 * temporary files named after the process, both as a whole and in bands of rows.
 */
#include "engine/platform/SdlRenderer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "TestPaths.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlImageDecoder.h"
#include "engine/world/Atlas.h"
#include "engine/world/SceneRenderer.h"
#include "engine/world/SpriteRenderer.h"

using namespace engine;

namespace {

const std::filesystem::path kFixture = varnok::test::SourceDir() / "tests/engine/world/fixtures/tiny.atlas";

// A copy of the output at one moment, four bytes a pixel, rows from the top without padding.
struct Pixels {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    // With a width of 150, pixel (2, 1) starts at byte (1 * 150 + 2) * 4 = 608. Nothing checks the
    // range, so callers must keep x and y inside the picture.
    Color At(int x, int y) const {
        const std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// ReadPixels fills in the width and height through its arguments.
Pixels SdlRendererRead(SdlRenderer& renderer) {
    Pixels p;
    p.rgba = renderer.ReadPixels(p.width, p.height);
    return p;
}

// Alpha is left out: only the visible colour is compared, and the text names the spot that failed.
void ExpectNear(Color actual, Color expected, int tolerance, const char* where) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
}

}  // namespace

TEST(SdlRenderer, HeadlessDrawsAtlasSpritesThroughTheCamera) {
    std::string error;
    auto renderer = SdlRenderer::Headless(150, 312, error);
    // The pointer is empty when no renderer could be made, so this must stop the test before
    // anything uses it.
    ASSERT_TRUE(renderer) << error;
    EXPECT_TRUE(renderer->IsSoftware());
    EXPECT_EQ(renderer->OutputSize(), (Vec2{150, 312}));

    SdlImageDecoder decoder;
    Atlas atlas;
    ASSERT_TRUE(atlas.Load(kFixture, decoder, *renderer));
    EXPECT_EQ(renderer->TextureBytes(), 0u) << "a page is read when it is first drawn";

    // The output is a fifth of the canvas, so the world shows at 20 pixels a unit.
    Node root;
    Node& red = root.AddChild("red");
    // The camera looks at the origin, which falls on the centre (75, 156) of the output. One unit
    // left is 20 pixels, so the red pivot lies at (55, 156), and the sprite rises from there.
    red.SetPosition(Vec2{-1, 0});
    red.SetScale(50);  // 2 x 2 canvas pixels become one unit: screen x 45..65, y 136..156
    red.Add<SpriteRenderer>(atlas.Get("red"));
    Node& blue = root.AddChild("blue");
    // One unit right and one down puts the centre of the panel at (95, 176). Its 200 x 100 canvas
    // pixels shrink by five to 40 x 20 on the output.
    blue.SetPosition(Vec2{1, -1});
    auto& panel = blue.Add<SpriteRenderer>(atlas.Get("blue"));
    panel.SetSlicedSize({200, 100});  // screen x 75..115, y 166..186
    panel.color = Color{255, 255, 255, 128};

    Camera camera;
    camera.SetOutputSize(renderer->OutputSize());
    SceneRenderer scene;
    DrawList list;
    scene.Draw(root, camera, list);
    // Quads that follow each other with the same texture and clip are joined into one command,
    // which the single draw call below relies on.
    EXPECT_EQ(list.commands.size(), 1u) << "both sprites share the atlas page";
    const Color green{0, 255, 0, 255};
    renderer->Render(list, green);
    EXPECT_EQ(renderer->DrawCalls(), 1u);
    // The page is now in memory at four bytes a pixel, 128 bytes in all; before the draw it
    // counted as nothing.
    EXPECT_EQ(renderer->TextureBytes(), 8u * 4 * 4);

    Pixels p = SdlRendererRead(*renderer);
    ASSERT_EQ(p.width, 150);
    ASSERT_EQ(p.height, 312);
    ExpectNear(p.At(55, 146), Color{255, 0, 0, 255}, 1, "red sprite");
    // Alpha 128 of 255 keeps about half of each colour: blue 255 * 128 / 255 = 128 and green 255 *
    // 127 / 255 = 127. The tolerance allows for rounding in the tint and in the blend.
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
    // PNG loses nothing, so the picture from disk must equal the pixels read from the renderer
    // exactly.
    EXPECT_EQ(shot.rgba, p.rgba);
}

TEST(SdlRenderer, ClipsCommandsAndSkipsOnesClippedAway) {
    std::string error;
    auto renderer = SdlRenderer::Headless(40, 40, error);
    ASSERT_TRUE(renderer) << error;
    // Corners and texture coordinates run in the same order: top left, top right, bottom right,
    // bottom left.
    const Vec2 corners[4] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    DrawList list;
    // The clip starts at 10 and is 10 wide, so it covers pixels 10 to 19 and leaves out pixel 20.
    list.PushClip({10, 10, 10, 10});
    // Texture 0 stands for no texture: the quad shows its plain vertex colour.
    list.AddQuad(0, corners, uvs, Color{255, 255, 255, 255});
    list.PushClip({30, 30, 5, 5});  // does not meet the outer clip: nothing may be drawn
    list.AddQuad(0, corners, uvs, Color{255, 0, 0, 255});
    list.PopClip();
    list.PopClip();
    renderer->Render(list, Color{0, 0, 0, 255});
    Pixels p = SdlRendererRead(*renderer);
    ExpectNear(p.At(15, 15), Color{255, 255, 255, 255}, 0, "inside the clip");
    ExpectNear(p.At(10, 10), Color{255, 255, 255, 255}, 0, "the clip's first pixel");
    ExpectNear(p.At(19, 19), Color{255, 255, 255, 255}, 0, "the clip's last pixel");
    ExpectNear(p.At(20, 19), Color{0, 0, 0, 255}, 0, "just past the clip");
    ExpectNear(p.At(9, 15), Color{0, 0, 0, 255}, 0, "just before the clip");
    ExpectNear(p.At(25, 15), Color{0, 0, 0, 255}, 0, "outside the clip");
    ExpectNear(p.At(32, 32), Color{0, 0, 0, 255}, 0, "an empty clip draws nothing");
    // The quad under the empty clip must not count as a draw call, nor fall back to drawing
    // unclipped.
    EXPECT_EQ(renderer->DrawCalls(), 1u);
}

TEST(SdlRenderer, TexturesAreAccountedAndPngsRoundTrip) {
    std::string error;
    auto renderer = SdlRenderer::Headless(8, 8, error);
    ASSERT_TRUE(renderer) << error;
    std::vector<std::uint8_t> rgba(3 * 2 * 4);
    // The 24 bytes run from 0 to 230 in steps of ten, all different, so swapped channels or rows
    // would show. Alpha varies too and must come back with its colours unchanged.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = std::uint8_t(i * 10);
    TextureId a = renderer->CreateTexture(3, 2, rgba.data());
    // A null pointer makes a texture without giving it pixels; its memory is counted all the same.
    TextureId b = renderer->CreateTexture(16, 16, nullptr);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    // 6 and 256 pixels at four bytes each make 1048 bytes.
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

TEST(SdlImageDecoder, ReadsAPngsSizeFromItsHeader) {
    std::string error;
    auto file = std::filesystem::temp_directory_path() / ("varnok-size-" + std::to_string(::getpid()) + ".png");
    std::vector<std::uint8_t> rgba(300 * 70 * 4, 255);
    ASSERT_TRUE(WritePng(file, 300, 70, rgba.data(), error)) << error;
    SdlImageDecoder decoder;
    int width = 0, height = 0;
    EXPECT_TRUE(decoder.ReadSize(file, width, height, error)) << error;
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 70);
    // A file that is no PNG is left to the decoder, which refuses it.
    { std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a picture at all, only some words"; }
    // The stream was a temporary that closed at the end of its statement, so the words are on disk
    // by now. The error is emptied so that text found in it below can only come from this failure.
    error.clear();
    EXPECT_FALSE(decoder.ReadSize(file, width, height, error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(file);
    EXPECT_FALSE(decoder.ReadSize(file, width, height, error)) << "a file that is gone";
}

TEST(SdlRenderer, ATextureOnDemandIsReadByItsFirstDrawOnceAndAFailedOneDrawsNothing) {
    std::string error;
    auto renderer = SdlRenderer::Headless(30, 10, error);
    ASSERT_TRUE(renderer) << error;
    // The readers hold this by reference and are called from Render, so it must live as long as
    // the renderer may still draw their textures.
    int reads = 0;
    // Makes a reader that delivers a plain picture of the given width, two rows high. The width is
    // separate from the size the texture was declared with, so a reader can be made to disagree
    // with its texture.
    auto solid = [&reads](Color colour, int width) {
        return [&reads, colour, width](const ImageRows& rows, std::string&) {
            ++reads;
            std::vector<std::uint8_t> rgba;
            for (int i = 0; i < width * 2; ++i) rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, 255});
            // The arguments are the full width and height, the first row of this band, its row
            // count, and the pixels. The answer of the taker is passed on as the result of the
            // reader.
            return rows(width, 2, 0, 2, rgba.data());
        };
    };
    TextureId red = renderer->CreateTextureOnDemand(2, 2, solid(Color{255, 0, 0, 255}, 2));
    // The texture is declared 2 wide while its reader delivers 3, a mismatch that can show only
    // when the reader runs.
    TextureId wrongSize = renderer->CreateTextureOnDemand(2, 2, solid(Color{0, 0, 255, 255}, 3));
    TextureId unreadable = renderer->CreateTextureOnDemand(2, 2, [&reads](const ImageRows&, std::string& why) {
        ++reads;
        why = "gone";
        return false;
    });
    TextureId unused = renderer->CreateTextureOnDemand(64, 64, solid(Color{0, 0, 0, 255}, 64));
    // All four get an id, also the two that will fail, because creating them reads nothing.
    ASSERT_TRUE(red && wrongSize && unreadable && unused);
    EXPECT_EQ(renderer->TextureBytes(), 0u);

    // Three squares side by side, one per texture.
    DrawList list;
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    TextureId drawn[3] = {red, wrongSize, unreadable};
    // The squares start at x 0, 10 and 20, so the pixels at 5, 15 and 25 checked below are their
    // middles.
    for (int i = 0; i < 3; ++i) {
        float x = float(i * 10);
        const Vec2 corners[4] = {{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}};
        list.AddQuad(drawn[i], corners, uvs, Color{255, 255, 255, 255});
    }
    const Color green{0, 255, 0, 255};
    auto errors = Log::ErrorCount();
    renderer->Render(list, green);
    EXPECT_EQ(reads, 3) << "the texture never drawn is never read";
    // One error is for the wrong size and one for the reader that gave up.
    EXPECT_EQ(Log::ErrorCount(), errors + 2);
    // Only the red texture takes memory, 16 bytes; the failed ones count for nothing.
    EXPECT_EQ(renderer->TextureBytes(), 2u * 2 * 4);
    EXPECT_EQ(renderer->DrawCalls(), 1u);
    Pixels p = SdlRendererRead(*renderer);
    ExpectNear(p.At(5, 5), Color{255, 0, 0, 255}, 0, "read on its first draw");
    ExpectNear(p.At(15, 5), green, 0, "pixels of another size draw nothing");
    ExpectNear(p.At(25, 5), green, 0, "pixels that cannot be read draw nothing");

    renderer->Render(list, green);
    EXPECT_EQ(reads, 3) << "each texture is read once, also when it failed";
    EXPECT_EQ(Log::ErrorCount(), errors + 2) << "a failed texture is reported once";
    renderer->DestroyTexture(red);
    renderer->DestroyTexture(unused);
    // The two failed textures were not destroyed, so this also shows that they hold no bytes.
    EXPECT_EQ(renderer->TextureBytes(), 0u);
}

TEST(SdlRenderer, ATextureOnDemandLeftUndrawnGivesBackItsPixelsAndIsReadAgainWhenDrawn) {
    std::string error;
    auto renderer = SdlRenderer::Headless(20, 10, error);
    ASSERT_TRUE(renderer) << error;
    // A texture that can be read again may go this many frames undrawn before its pixels are
    // released.
    renderer->SetIdleFrames(120);
    int reads = 0;
    TextureId page = renderer->CreateTextureOnDemand(4, 4, [&reads](const ImageRows& rows, std::string&) {
        ++reads;
        std::vector<std::uint8_t> rgba(4 * 4 * 4, 0);
        // Sets red and alpha of each pixel and leaves the rest zero, which gives opaque red.
        for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 3] = 255;
        return rows(4, 4, 0, 4, rgba.data());
    });
    const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    TextureId made = renderer->CreateTexture(4, 4, white.data());  // no source to read it again from
    const std::size_t kBytes = 4 * 4 * 4;

    // The second list draws only an untextured quad, so frames that use it pass without touching
    // either texture.
    DrawList both, none;
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vec2 left[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, right[4] = {{10, 0}, {20, 0}, {20, 10}, {10, 10}};
    both.AddQuad(page, left, uvs, Color{255, 255, 255, 255});
    both.AddQuad(made, right, uvs, Color{255, 255, 255, 255});
    none.AddQuad(0, left, uvs, Color{0, 0, 255, 255});

    renderer->Render(both, Color{0, 0, 0, 255});
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(renderer->TextureBytes(), 2 * kBytes);
    // Drawn now and then it stays; left out for longer than the idle time it goes.
    for (int frame = 0; frame < 300; ++frame) renderer->Render(frame % 100 == 0 ? both : none, Color{0, 0, 0, 255});
    // The page was drawn in frames 0, 100 and 200. The gaps stay under 120, and so do the 99
    // undrawn frames at the end, so it was not released in between.
    EXPECT_EQ(reads, 1) << "a texture drawn within its idle time is kept";
    // Together with those 99 frames the page is now undrawn for 299, well past the limit.
    for (int frame = 0; frame < 200; ++frame) renderer->Render(none, Color{0, 0, 0, 255});
    EXPECT_EQ(renderer->TextureBytes(), kBytes) << "only the texture that can be read again is given back";

    renderer->Render(both, Color{0, 0, 0, 255});
    // The id stays valid after the release: drawing it calls the reader a second time, with no new
    // texture made.
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(renderer->TextureBytes(), 2 * kBytes);
    Pixels p = SdlRendererRead(*renderer);
    ExpectNear(p.At(5, 5), Color{255, 0, 0, 255}, 0, "read again, it draws its pixels");
    ExpectNear(p.At(15, 5), Color{255, 255, 255, 255}, 0, "a texture made from pixels keeps them");
    renderer->DestroyTexture(page);
    renderer->DestroyTexture(made);
    EXPECT_EQ(renderer->TextureBytes(), 0u);
}

TEST(SdlRenderer, ALargeClippedQuadShowsOnlyItsOwnPartOfAFarAtlasCorner) {
    // A panel stretched from a few pixels far down a big atlas page, inside a scrolling list's clip:
    // every pixel it covers must come from its own few pixels, never from the rest of the page.
    std::string error;
    auto renderer = SdlRenderer::Headless(700, 820, error);
    ASSERT_TRUE(renderer) << error;
    constexpr int kPage = 2048, kBlock = 1900;
    std::vector<std::uint8_t> page(std::size_t(kPage) * kPage * 4, 0);
    for (int y = 0; y < kPage; ++y)
        for (int x = 0; x < kPage; ++x) {
            std::uint8_t* p = &page[(std::size_t(y) * kPage + std::size_t(x)) * 4];
            // A block of 8 x 8 texels near the far corner is pure green. The rest of the page has
            // no green at all, so a single stray texel can be told by its colour.
            const bool inBlock = x >= kBlock && x < kBlock + 8 && y >= kBlock && y < kBlock + 8;
            p[0] = inBlock ? 0 : std::uint8_t(x * 7);
            p[1] = inBlock ? 255 : 0;
            p[2] = inBlock ? 0 : std::uint8_t(y * 5);
            p[3] = 255;
        }
    const TextureId texture = renderer->CreateTexture(kPage, kPage, page.data());
    // The quad uses texels 1902 to 1906 of a block that covers 1900 to 1908. The two texels of
    // margin keep the filtering of neighbours inside the block.
    const float u0 = (kBlock + 2) / float(kPage), u1 = (kBlock + 6) / float(kPage);
    const Vec2 uvs[4] = {{u0, u0}, {u1, u0}, {u1, u1}, {u0, u1}};
    struct Case {
        const char* what;
        Rect clip;
    };
    for (const Case& c :
         {Case{"wholly inside the clip", {0, 0, 700, 820}}, Case{"cut by the clip's bottom", {0, 0, 700, 600}},
          Case{"cut on every side", {100, 40, 480, 700}}}) {
        SCOPED_TRACE(c.what);
        const Vec2 corners[4] = {{50, 10}, {650, 10}, {650, 800}, {50, 800}};
        DrawList list;
        list.PushClip(c.clip);
        list.AddQuad(texture, corners, uvs, Color{255, 255, 255, 255});
        list.PopClip();
        renderer->Render(list, Color{0, 0, 0, 255});
        Pixels p = SdlRendererRead(*renderer);
        // What should be visible is the overlap of the quad and the clip. In the last case the
        // quad spans x 50 to 650 and the clip 100 to 580, so the result is 100 to 580; in height,
        // 10 to 800 meets 40 to 740 and gives 40 to 740.
        const int left = std::max(50, int(c.clip.x)), right = std::min(650, int(c.clip.x + c.clip.w));
        const int top = std::max(10, int(c.clip.y)), bottom = std::min(800, int(c.clip.y + c.clip.h));
        int wrong = 0;
        // Every third pixel is enough to find a misplaced region, and the outermost pixels are
        // left out so that rounding at the edge does not matter.
        for (int y = top + 1; y < bottom - 1; y += 3)
            for (int x = left + 1; x < right - 1; x += 3)
                if (p.At(x, y).g != 255 || p.At(x, y).r != 0) ++wrong;
        EXPECT_EQ(wrong, 0) << "pixels of the quad drawn from elsewhere on the page";
        ExpectNear(p.At(left - 1 > 0 ? left - 1 : 0, top + 5), Color{0, 0, 0, 255}, 0, "left of the quad or clip");
        ExpectNear(p.At(right + 1, top + 5), Color{0, 0, 0, 255}, 0, "right of the quad or clip");
    }
}

TEST(SdlRenderer, SlicesMeetingBetweenPixelsLeaveNoSeam) {
    // The slices of a stretched panel meet wherever the layout puts them, often between pixels.
    std::string error;
    auto renderer = SdlRenderer::Headless(60, 20, error);
    ASSERT_TRUE(renderer) << error;
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    DrawList list;
    // Each slice ends at the very value where the next begins: 5.4 to 17.7, 17.7 to 30.6, 30.6 to
    // 50.3. The comparisons on the next line are exact because both sides are the same float
    // literals.
    for (float x : {5.4f, 17.7f, 30.6f}) {
        const float right = x == 30.6f ? 50.3f : (x == 5.4f ? 17.7f : 30.6f);
        const Vec2 corners[4] = {{x, 4.6f}, {right, 4.6f}, {right, 15.3f}, {x, 15.3f}};
        list.AddQuad(0, corners, uvs, Color{255, 255, 255, 255});
    }
    renderer->Render(list, Color{0, 0, 0, 255});
    Pixels p = SdlRendererRead(*renderer);
    // The centres of pixels 6 to 49 all lie between 5.4 and 50.3. A gap at 17.7 or 30.6 would let
    // the black background through, and a tolerance of 0 catches even a faint one.
    for (int x = 6; x < 50; ++x) ExpectNear(p.At(x, 10), Color{255, 255, 255, 255}, 0, "along the panel");
    ExpectNear(p.At(2, 10), Color{0, 0, 0, 255}, 0, "left of the panel");
    ExpectNear(p.At(55, 10), Color{0, 0, 0, 255}, 0, "right of the panel");
}

TEST(SdlRenderer, LargeTrianglesReadTheTexelsTheirCornersSpan) {
    // The software renderer's triangle filler sums texel steps in 32-bit ints: a triangle large
    // beside the texels it spans, or far larger than the screen, once read texels from anywhere
    // in memory. Each texel of the page tells where it lies, so every pixel shows what it read.
    std::string error;
    auto renderer = SdlRenderer::Headless(750, 900, error);
    ASSERT_TRUE(renderer) << error;
    constexpr int kPage = 2048;
    std::vector<std::uint8_t> page(std::size_t(kPage) * kPage * 4);
    for (int y = 0; y < kPage; ++y)
        for (int x = 0; x < kPage; ++x) {
            std::uint8_t* p = &page[(std::size_t(y) * kPage + std::size_t(x)) * 4];
            // Dividing by 8 fits the 2048 positions into a byte: texel 1000 gives 125. Red tells
            // the column and green the row.
            p[0] = std::uint8_t(x / 8), p[1] = std::uint8_t(y / 8), p[2] = 0, p[3] = 255;
        }
    const TextureId texture = renderer->CreateTexture(kPage, kPage, page.data());
    struct Case {
        const char* what;
        Vec2 corners[3];
        Vec2 uvs[3];
    };
    // The last two reach far beyond the output, so their edges and texel steps are much larger
    // than the part that can be seen.
    const Case cases[] = {
        {"large beside the texels it spans",
         {{20, 20}, {720, 60}, {60, 860}},
         {{0.05f, 0.05f}, {0.95f, 0.1f}, {0.1f, 0.95f}}},
        {"far larger than the screen",
         {{-40000, -40000}, {40000, -30000}, {2000, 60000}},
         {{0.2f, 0.2f}, {0.8f, 0.25f}, {0.45f, 0.9f}}},
        {"a little larger than the screen",
         {{-1500, -1200}, {2600, -900}, {300, 3400}},
         {{0.1f, 0.1f}, {0.9f, 0.15f}, {0.45f, 0.9f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Vertex> points;
        points.reserve(3);
        for (int k = 0; k < 3; ++k) points.push_back({c.corners[k], Color{255, 255, 255, 255}, c.uvs[k]});
        const std::uint32_t tris[3] = {0, 1, 2};
        DrawList list;
        list.AddTriangles(texture, points, tris);
        // The background is blue and the page has no blue, so a pixel that the triangle failed to
        // cover is recognised by that channel.
        renderer->Render(list, Color{0, 0, 255, 255});
        Pixels p = SdlRendererRead(*renderer);
        // The texel each pixel centre maps to, by its weights in the triangle.
        const Vec2 a = c.corners[0], b = c.corners[1], d = c.corners[2];
        // Twice the signed area of the triangle. Dividing by it makes the weights positive inside
        // whichever way round the corners run. The products reach billions for the largest case,
        // more digits than a float holds, hence double.
        const double area = double(b.x - a.x) * (d.y - a.y) - double(b.y - a.y) * (d.x - a.x);
        int checked = 0, wrong = 0;
        for (int y = 2; y < p.height; y += 7)
            for (int x = 2; x < p.width; x += 7) {
                // A pixel is sampled at its centre, half a pixel in from its corner.
                const double px = x + 0.5, py = y + 0.5;
                const double wb = ((px - a.x) * (d.y - a.y) - (py - a.y) * (d.x - a.x)) / area;
                const double wd = ((b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x)) / area;
                const double wa = 1 - wb - wd;
                // The weights add up to one and all are positive inside. The margin of one
                // hundredth skips pixels so near an edge that rounding decides whether they are
                // filled.
                if (wa < 0.01 || wb < 0.01 || wd < 0.01) continue;  // outside or on an edge
                const double u = wa * c.uvs[0].x + wb * c.uvs[1].x + wd * c.uvs[2].x;
                const double v = wa * c.uvs[0].y + wb * c.uvs[1].y + wd * c.uvs[2].y;
                const Color got = p.At(x, y);
                ++checked;
                // The expected red is u * 2048 / 8, so u = 0.5 should give 128. A difference of 2
                // is about 16 texels, which forgives rounding but not a read from elsewhere.
                if (got.b != 0 || std::abs(got.r - u * kPage / 8) > 2 || std::abs(got.g - v * kPage / 8) > 2) ++wrong;
            }
        // Guards against passing with almost nothing compared, should the triangle miss the
        // sampled pixels.
        EXPECT_GT(checked, 2000);
        EXPECT_EQ(wrong, 0) << "of " << checked << " pixels read texels the triangle does not span there";
    }
}

// A page's rows may come in bands: bands in order fill the texture; bands out of order, or too few
// rows, are logged once and the texture draws nothing.
TEST(SdlRenderer, ATextureOnDemandTakesItsRowsInBands) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> bands;  // first row, row count
        bool draws;
    };
    // The refused cases each break one rule: one skips row 1, one stops after row 2, and one
    // claims rows 3 and 4 of a picture that ends at row 3.
    const Case cases[] = {
        {"one band", {{0, 4}}, true},
        {"bands in order", {{0, 1}, {1, 2}, {3, 1}}, true},
        {"a band out of order", {{0, 1}, {2, 2}}, false},
        {"rows missing at the end", {{0, 3}}, false},
        {"rows past the end", {{0, 3}, {3, 2}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto renderer = SdlRenderer::Headless(4, 4, error);
        ASSERT_TRUE(renderer) << error;
        // Row y is red y * 60, so a row in the wrong place shows.
        TextureId page = renderer->CreateTextureOnDemand(4, 4, [&c](const ImageRows& rows, std::string&) {
            for (auto [first, count] : c.bands) {
                std::vector<std::uint8_t> rgba;
                for (int y = first; y < first + count; ++y)
                    for (int x = 0; x < 4; ++x) rgba.insert(rgba.end(), {std::uint8_t(y * 60), 0, 0, 255});
                // A taker that returns false wants no more, so the reader stops and reports
                // failure as well.
                if (!rows(4, 4, first, count, rgba.data())) return false;
            }
            // The reader also returns true when its bands ended too early, so the renderer has to
            // notice the missing rows by its own count.
            return true;
        });
        DrawList list;
        const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const Vec2 corners[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
        list.AddQuad(page, corners, uvs, Color{255, 255, 255, 255});
        // The error count belongs to the whole process, so only its growth over this draw means
        // anything.
        auto errors = Log::ErrorCount();
        renderer->Render(list, Color{0, 0, 255, 255});
        EXPECT_EQ(Log::ErrorCount(), errors + (c.draws ? 0 : 1));
        EXPECT_EQ(renderer->TextureBytes(), c.draws ? 4u * 4 * 4 : 0u);
        Pixels p = SdlRendererRead(*renderer);
        // In a refused case the blue background must show in all four rows: the bands that did
        // arrive may not be drawn either.
        for (int y = 0; y < 4; ++y)
            ExpectNear(p.At(1, y), c.draws ? Color{std::uint8_t(y * 60), 0, 0, 255} : Color{0, 0, 255, 255}, 0,
                       "row by row");
    }
}

// A command that lies wholly outside the output draws nothing, so its texture is never read for it.
TEST(SdlRenderer, ATextureDrawnOnlyOutsideTheOutputIsNotRead) {
    std::string error;
    auto renderer = SdlRenderer::Headless(20, 20, error);
    ASSERT_TRUE(renderer) << error;
    int reads = 0;
    TextureId page = renderer->CreateTextureOnDemand(2, 2, [&reads](const ImageRows& rows, std::string&) {
        ++reads;
        const std::vector<std::uint8_t> rgba(2 * 2 * 4, 255);
        return rows(2, 2, 0, 2, rgba.data());
    });
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Draws a square of 4 x 4 at the given place in a frame of its own and returns how many draw
    // calls that frame took.
    auto at = [&](float x, float y, bool clipped) {
        DrawList list;
        if (clipped) list.PushClip({0, 0, 5, 5});
        const Vec2 corners[4] = {{x, y}, {x + 4, y}, {x + 4, y + 4}, {x, y + 4}};
        list.AddQuad(page, corners, uvs, Color{255, 255, 255, 255});
        renderer->Render(list, Color{0, 0, 0, 255});
        return renderer->DrawCalls();
    };
    EXPECT_EQ(at(30, 2, false), 0u) << "right of the output";
    EXPECT_EQ(at(2, -10, false), 0u) << "above it";
    // The square covers 10 to 14 and the clip ends at 5, so the clip has to be part of the test
    // for what is visible, not the output size alone.
    EXPECT_EQ(at(10, 10, true), 0u) << "inside the output but outside its clip";
    EXPECT_EQ(reads, 0);
    // The square covers 18 to 22 on an output of 20, so two pixels each way remain and the texture
    // has to be read now.
    EXPECT_EQ(at(18, 18, false), 1u) << "a corner inside";
    EXPECT_EQ(reads, 1);
}

// Pages are read a band of rows at a time, with the very pixels that decoding the whole file gives;
// other kinds of PNG are decoded whole.
TEST(SdlImageDecoder, ReadsAPageInBandsOfRowsWithThePixelsOfTheWholeFile) {
    struct Case {
        const char* name;
        int width, height;
        bool bitmap;  // written as a bitmap without alpha, so not read in bands
    };
    const Case cases[] = {
        {"a page of several bands", 300, 2000, false},
        {"a page of one row", 5, 1, false},
        {"a file that is no PNG", 40, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gradients, flat runs and noise, so that the writer picks different filters for different rows.
        std::vector<std::uint8_t> rgba(std::size_t(c.width) * std::size_t(c.height) * 4);
        std::uint32_t noise = 12345;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // The unsigned multiplication wraps round by definition, so the same noise comes
                // out on every platform. The highest byte is taken below because the low bits of
                // such a sequence repeat quickly.
                noise = noise * 1103515245 + 12345;
                std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(c.width) + std::size_t(x)) * 4];
                p[0] = std::uint8_t(x + y);
                // Stripes of 50 rows alternate between flat 90 and noise.
                p[1] = (y / 50) % 2 ? std::uint8_t(noise >> 24) : 90;
                p[2] = std::uint8_t(y * 3);
                // The bitmap is saved without alpha and decodes as opaque, so the expected pixels
                // must be opaque as well.
                p[3] = c.bitmap ? 255 : std::uint8_t(x * 7);
            }
        std::string error;
        auto file = std::filesystem::temp_directory_path() /
                    ("varnok-rows-" + std::to_string(::getpid()) + (c.bitmap ? ".bmp" : ".png"));
        if (c.bitmap) {
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 24, SDL_PIXELFORMAT_RGB24);
            ASSERT_TRUE(surface);
            // A row of a surface may be padded to more than width * 3 bytes, so rows are found by
            // the pitch and copied pixel by pixel, leaving out the alpha byte.
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 3,
                                &rgba[(std::size_t(y) * std::size_t(c.width) + std::size_t(x)) * 4], 3);
            ASSERT_EQ(SDL_SaveBMP(surface, file.string().c_str()), 0);
            SDL_FreeSurface(surface);
        } else {
            ASSERT_TRUE(WritePng(file, c.width, c.height, rgba.data(), error)) << error;
        }
        SdlImageDecoder decoder;
        Image whole;
        ASSERT_TRUE(decoder.Decode(file, whole, error)) << error;
        EXPECT_EQ(whole.rgba, rgba);
        std::vector<std::uint8_t> banded;
        int bands = 0;
        bool read = decoder.DecodeRows(
            file,
            [&](int width, int height, int first, int count, const std::uint8_t* pixels) {
                EXPECT_EQ(width, c.width);
                EXPECT_EQ(height, c.height);
                // Each band must start where the last one ended. With 300 pixels a row, a band
                // starting at row 10 needs exactly 12000 bytes collected before it.
                EXPECT_EQ(std::size_t(first) * std::size_t(width) * 4, banded.size());
                banded.insert(banded.end(), pixels, pixels + std::size_t(count) * std::size_t(width) * 4);
                ++bands;
                return true;
            },
            error);
        EXPECT_TRUE(read) << error;
        EXPECT_TRUE(banded == whole.rgba);
        // Only the tall page has to be split; how many bands it takes is left to the decoder.
        if (c.height > 1000) {
            EXPECT_GT(bands, 1);
        }
        if (c.bitmap) {
            EXPECT_EQ(bands, 1);
        }

        // Cut short, or refused by the taker, the reading fails with a reason.
        auto size = std::filesystem::file_size(file);
        // The header is still there and the pixel data ends early, so the failure has to be found
        // while rows are being read.
        std::filesystem::resize_file(file, size * 2 / 3);
        error.clear();
        // This taker accepts everything, so the failure can come only from the shortened file.
        EXPECT_FALSE(decoder.DecodeRows(
            file, [](int, int, int, int, const std::uint8_t*) { return true; }, error));
        EXPECT_FALSE(error.empty());
        std::filesystem::remove(file);
    }
}
