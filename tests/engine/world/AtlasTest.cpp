/*
 * Checks how the text index of an atlas becomes sprites: parsing alone from strings, loading a
 * small fixture through a fake decoder and a counting renderer, and lookup by path through a
 * SpriteBank. ParseIndex yields entries and errors side by side, and Assign or Load then ties each
 * entry's page number to a texture. Lookups come in two kinds: Find returns null for an unknown
 * name, while Get returns a sprite marked missing.
 */
#include "engine/world/Atlas.h"

#include <gtest/gtest.h>

#include "TestPaths.h"
#include "engine/world/SpriteBank.h"
#include "engine/world/TestRenderer.h"

using namespace engine;

namespace {

// Decodes nothing from disk: every page is a blank picture of a fixed size.
struct FakeDecoder : IImageDecoder {
    // The name is noted before the failure check, so files lists attempts and not just successes.
    // On failure the error is set and out is left as it was.
    bool Decode(const std::filesystem::path& file, Image& out, std::string& error) override {
        files.push_back(file.filename().string());
        if (fail) {
            error = "unreadable";
            return false;
        }
        out.width = 8;
        out.height = 4;
        // Four bytes for each of the 8 x 4 pixels, 128 in all, which the byte count in the loading
        // test relies on.
        out.rgba.assign(8 * 4 * 4, 0);
        return true;
    }
    bool ReadSize(const std::filesystem::path&, int& width, int& height, std::string& error) override {
        if (fail) {
            error = "unreadable";
            return false;
        }
        width = 8;
        height = 4;
        return true;
    }
    std::vector<std::string> files;
    bool fail = false;
};

const std::filesystem::path kAtlasFixture = varnok::test::SourceDir() / "tests/engine/world/fixtures/tiny.atlas";

}  // namespace

TEST(Atlas, ParsesEveryColumnOfTheIndex) {
    std::vector<AtlasEntry> entries;
    std::vector<std::string> errors;
    // A line has 15 tab-separated columns: name, page, four for the region, two each for size and
    // pivot, four for the slice and one for pixels per unit. The comment and the empty line are
    // skipped, and the last line needs no newline.
    ASSERT_TRUE(
        Atlas::ParseIndex("# comment\n"
                          "panel\t2\t10\t20\t30\t40\t15\t20\t0.25\t0.75\t1\t2\t3\t4\t2\r\n"
                          "\n"
                          "dot\t0\t0\t0\t1\t1\t1\t1\t0.5\t0.5\t0\t0\t0\t0\t1",
                          entries, errors));
    ASSERT_EQ(entries.size(), 2u);
    const AtlasEntry& e = entries[0];
    EXPECT_EQ(e.sprite.name, "panel");
    EXPECT_EQ(e.page, 2);
    EXPECT_EQ(e.sprite.region, (Rect{10, 20, 30, 40}));
    EXPECT_EQ(e.sprite.size, (Vec2{15, 20}));
    EXPECT_EQ(e.sprite.pivot, (Vec2{0.25f, 0.75f}));
    EXPECT_EQ(e.sprite.slice, (Insets{1, 2, 3, 4}));
    // This is the last column, right before the carriage return, so the \r must not spoil the
    // number.
    EXPECT_EQ(e.sprite.pixelsPerUnit, 2);
    EXPECT_EQ(entries[1].sprite.name, "dot");
}

TEST(Atlas, ReportsBadLinesWithTheirNumberAndKeepsTheRest) {
    std::vector<AtlasEntry> entries;
    std::vector<std::string> errors;
    // The four bad lines have too few columns, a word in place of a number, a sixteenth column,
    // and zero pixels per unit. The return value is false although one good entry is kept.
    EXPECT_FALSE(
        Atlas::ParseIndex("ok\t0\t0\t0\t1\t1\t1\t1\t0.5\t0.5\t0\t0\t0\t0\t1\n"
                          "short\t0\t0\t0\n"
                          "word\t0\tx\t0\t1\t1\t1\t1\t0.5\t0.5\t0\t0\t0\t0\t1\n"
                          "long\t0\t0\t0\t1\t1\t1\t1\t0.5\t0.5\t0\t0\t0\t0\t1\t9\n"
                          "flat\t0\t0\t0\t1\t1\t1\t1\t0.5\t0.5\t0\t0\t0\t0\t0\n",
                          entries, errors));
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0].rfind("line 2:", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("line 3:", 0), 0u) << errors[1];
    EXPECT_EQ(errors[3].rfind("line 5:", 0), 0u) << errors[3];
}

TEST(Atlas, LoadsTheFixtureAndPlacesSpritesOnTheirPage) {
    FakeDecoder decoder;
    fakes::CountingRenderer renderer;
    Atlas atlas;
    ASSERT_TRUE(atlas.Load(kAtlasFixture, decoder, renderer));
    // Both sprites share one page, so one file is decoded.
    EXPECT_EQ(decoder.files, std::vector<std::string>{"tiny_0.png"});
    EXPECT_EQ(atlas.Name(), "tiny");
    EXPECT_EQ(atlas.Size(), 2u);
    const Sprite* red = atlas.Find("red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->texture, 1u);
    // The texture size comes from the decoded page, not from the index.
    EXPECT_EQ(red->textureSize, (Vec2{8, 4}));
    EXPECT_EQ(red->size, (Vec2{2, 2}));
    EXPECT_EQ(red->pixelsPerUnit, 2);
    EXPECT_EQ(renderer.TextureBytes(), 8u * 4 * 4);
    // Unload takes the same renderer that Load created the textures with, and the sprites go
    // together with the texture: pointers from Find, such as red, must not be used after it.
    atlas.Unload(renderer);
    EXPECT_EQ(renderer.TextureBytes(), 0u);
    EXPECT_EQ(atlas.Find("red"), nullptr);
}

TEST(Atlas, AFailedPageDropsOnlyItsSprites) {
    FakeDecoder decoder;
    decoder.fail = true;
    fakes::CountingRenderer renderer;
    Atlas atlas;
    EXPECT_FALSE(atlas.Load(kAtlasFixture, decoder, renderer));
    // The fixture's sprites all sit on the page that failed, so none are left.
    EXPECT_EQ(atlas.Size(), 0u);
    EXPECT_TRUE(atlas.Get("red").missing);
}

TEST(SpriteBank, ResolvesPathsAndHandsOutOnePlaceholderPerMissingName) {
    SpriteBank bank;
    auto atlas = std::make_unique<Atlas>();
    std::vector<AtlasEntry> entries;
    std::vector<std::string> errors;
    Atlas::ParseIndex("music\t0\t0\t0\t4\t4\t4\t4\t0.5\t0.5\t0\t0\t0\t0\t1\n", entries, errors);
    // Page 0 of the entries maps to the first texture in the list, 7, whose size is 16 x 16.
    atlas->Assign("Icon", entries, {7}, {{16, 16}});
    bank.Add(std::move(atlas));

    ASSERT_NE(bank.Find("Icon/music"), nullptr);
    EXPECT_EQ(bank.Find("Icon/music")->texture, 7u);
    EXPECT_EQ(bank.Find("Icon/none"), nullptr);
    // A path needs the atlas name in front; the bare sprite name is not searched for across
    // atlases.
    EXPECT_EQ(bank.Find("music"), nullptr);

    const Sprite& missing = bank.Get("Icon/none");
    EXPECT_TRUE(missing.missing);
    EXPECT_EQ(missing.name, "none");
    EXPECT_EQ(&bank.Get("Icon/none"), &missing) << "the same stand-in every time, reported once";
    // An unknown atlas is handled like an unknown sprite.
    EXPECT_TRUE(bank.Get("Nowhere/thing").missing);
    EXPECT_FALSE(bank.Get("Icon/music").missing);
}
