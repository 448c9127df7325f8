/*
 * Tests how fonts and text materials are requested, delivered into a shared UI theme and counted
 * towards the preload. A request only queues work; the next update of the resources reads the
 * files, fills manager and theme, and runs the callbacks. The first test loads the game's own
 * assets, the second provokes failures in a scratch folder, and the third feeds the material
 * reader with text directly.
 */
#include "framework/FontLoadManage.h"

#include <gtest/gtest.h>

#include "TestPaths.h"
#include "framework/AssetTestSupport.h"
#include "framework/LocalizationText.h"

using namespace Varnok;

namespace {

const std::filesystem::path kAssets = varnok::test::SourceDir() / "assets";

// The colour a material's name gives: its hex digits, or one of the named looks.
std::optional<engine::Color> ColourOfName(const std::string& material) {
    // No outline marker means the material should be plain, which the empty result tells the
    // caller.
    auto at = material.find("_Outline_");
    if (at == std::string::npos) return std::nullopt;
    // 9 is the length of the marker, so what remains is a colour word or hex digits; for digits
    // such as C94112 the base 16 conversion below gives 0xC94112.
    std::string colour = material.substr(at + 9);
    if (colour == "Black") return engine::Color::Hex(0x4A2A1F);  // the art's ink
    if (colour == "White") return engine::Color::Hex(0xFFFFFF);
    if (colour == "noad") return engine::Color::Hex(0x8C837D);  // the art's dark grey
    return engine::Color::Hex(std::uint32_t(std::stoul(colour, nullptr, 16)));
}

}  // namespace

TEST(FontLoadManage, LoadsBothFamiliesAndAllMaterialsIntoTheThemeAtTheNextUpdate) {
    engine::Resources resources(engine::ResourceMode::Editor, kAssets);
    auto theme = std::make_shared<engine::ui::UiTheme>();
    FontLoadManage fonts(resources, theme);
    EXPECT_TRUE(fonts.IsPreloadReady());
    fonts.LoadDefaultFontAndMaterial();
    // Two fonts and 54 materials, all still waiting.
    EXPECT_EQ(resources.Pending(), 56u);
    EXPECT_FALSE(fonts.IsPreloadReady());
    // A font that has been requested but not delivered gives null.
    EXPECT_EQ(fonts.GetFont("Heavy-EN SDF"), nullptr);
    auto errors = engine::Log::ErrorCount();
    resources.Update();
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
    ASSERT_TRUE(fonts.IsPreloadReady());

    const engine::Font* english = fonts.GetFont("Heavy-EN SDF");
    const engine::Font* chinese = fonts.GetFont("Heavy-CN-Min SDF");
    ASSERT_TRUE(english && chinese);
    // The theme holds the same font object as the manager, not a second copy.
    EXPECT_EQ(theme->FindFont("Heavy-EN SDF"), english);
    EXPECT_EQ(theme->FindFont("Heavy-CN-Min SDF"), chinese);
    // Each family draws its own script from its first face and the other's from the fallback.
    EXPECT_EQ(english->Find(U'A').face, 0);
    EXPECT_EQ(english->Find(U'猫').face, 1);
    EXPECT_EQ(chinese->Find(U'猫').face, 0);
    EXPECT_EQ(theme->materials.size(), 54u);

    // Walks every font record of the game, so a record naming a material that was not loaded stops
    // the test with that name.
    for (const auto& record : LocalizationText::LocalFontList()) {
        const engine::ui::TextMaterial* material = fonts.GetFontMaterial(record.MaterialName);
        ASSERT_NE(material, nullptr) << record.MaterialName;
        EXPECT_EQ(theme->FindMaterial(record.MaterialName)->outlineColor, material->outlineColor);
        auto colour = ColourOfName(record.MaterialName);
        if (!colour) {
            // A share of 0 means no outline is drawn, so colour and shadow are not compared for
            // these.
            EXPECT_EQ(material->outlineShare, 0) << record.MaterialName;
            continue;
        }
        EXPECT_EQ(material->outlineColor, *colour) << record.MaterialName;
        EXPECT_FLOAT_EQ(material->outlineShare, 0.22f) << record.MaterialName;
        EXPECT_FLOAT_EQ(material->shadowDrop, 2) << record.MaterialName;
    }
}

TEST(FontLoadManage, AFontOrMaterialThatFailsIsLoggedWithPathAndReasonAndHoldsThePreload) {
    Varnok::testing::ScratchFolder scratch("fonts");
    // The scratch files lie where packaged mode looks, under fonts with baked extensions. The
    // messages are expected to show the project path, as the cases below spell out.
    Varnok::testing::WriteFile(scratch.path / "fonts/Heavy-EN SDF.font", "latin\n");
    Varnok::testing::WriteFile(scratch.path / "fonts/Broken SDF.font", "gothic\n");
    Varnok::testing::WriteFile(scratch.path / "fonts/Heavy-EN_Outline_White.mat", "outline FFFFFF\n");
    Varnok::testing::WriteFile(scratch.path / "fonts/Heavy-EN_Outline_Bad.mat", "outline 12345G\n");
    engine::Resources resources(engine::ResourceMode::Packaged, scratch.path);
    auto theme = std::make_shared<engine::ui::UiTheme>();
    FontLoadManage fonts(resources, theme);
    int loaded = 0;
    fonts.LoadFont("Heavy-EN SDF", [&] { ++loaded; });
    fonts.LoadMaterial("Heavy-EN_Outline_White", [&] { ++loaded; });
    // The callbacks must not run inside the request itself, even though both files exist.
    EXPECT_EQ(loaded, 0);
    resources.Update();
    EXPECT_EQ(loaded, 2);
    EXPECT_TRUE(fonts.IsPreloadReady());

    struct Case {
        std::function<void()> request;
        std::string path, reason;
    } cases[] = {
        {[&] { fonts.LoadFont("Heavy-CN-Min SDF"); }, "Assets/GameMain/Res/Fonts/Heavy-CN-Min SDF.asset",
         "No such file"},
        {[&] { fonts.LoadFont("Broken SDF"); }, "Assets/GameMain/Res/Fonts/Broken SDF.asset", "unknown face 'gothic'"},
        {[&] { fonts.LoadMaterial("Heavy-EN_Outline_Bad"); }, "Assets/GameMain/Res/Fonts/Heavy-EN_Outline_Bad.mat",
         "expected 'plain' or 'outline RRGGBB'"},
        {[&] { fonts.LoadMaterial("Heavy-EN_Outline_Gone"); }, "Assets/GameMain/Res/Fonts/Heavy-EN_Outline_Gone.mat",
         "No such file"},
    };
    // Each case must log exactly one error holding both path and reason. The preload stays not
    // ready from the first failure on, since a later request does not clear an earlier one.
    for (auto& c : cases) {
        Varnok::testing::LogCapture log;
        auto errors = engine::Log::ErrorCount();
        c.request();
        resources.Update();
        const std::string& text = log.Stop();
        EXPECT_EQ(engine::Log::ErrorCount() - errors, 1u) << c.path;
        EXPECT_NE(text.find(c.path), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_FALSE(fonts.IsPreloadReady()) << c.path;
    }
    EXPECT_EQ(fonts.GetFont("Broken SDF"), nullptr);
    // Just the good font and the good material from the start are in the theme; failures add no
    // entry.
    EXPECT_EQ(theme->fonts.size(), 1u);
    EXPECT_EQ(theme->materials.size(), 1u);
    // A name can be requested once. A second request throws, even when the first one failed, so a
    // failed font is not retried this way.
    EXPECT_THROW(fonts.LoadFont("Heavy-EN SDF"), std::logic_error);
    EXPECT_THROW(fonts.LoadFont("Broken SDF"), std::logic_error);
}

// Lines starting with # are skipped, hex digits may be lower case, and Windows line ends are
// accepted.
TEST(FontLoadManage, ReadsTheMaterialFinishes) {
    std::string error;
    auto plain = FontLoadManage::ReadMaterial("# plain text\nplain\n", error);
    ASSERT_NE(plain, nullptr) << error;
    EXPECT_EQ(plain->outlineShare, 0);
    EXPECT_FALSE(plain->fill.has_value());  // the text's own colour fills it
    auto outlined = FontLoadManage::ReadMaterial("outline c94112\r\n", error);
    ASSERT_NE(outlined, nullptr) << error;
    EXPECT_EQ(outlined->outlineColor, engine::Color::Hex(0xC94112));
    // In turn: no finish, two finishes, no colour, seven digits, a sign among six characters, and
    // an unknown word.
    for (const char* bad : {"", "plain\nplain\n", "outline", "outline 1234567", "outline -12345", "bold"}) {
        // Emptied for each case, so a message left by the previous one cannot satisfy the check
        // below.
        error.clear();
        EXPECT_EQ(FontLoadManage::ReadMaterial(bad, error), nullptr) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}
