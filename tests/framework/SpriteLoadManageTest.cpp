/*
 * Checks that atlases are loaded by name, arrive at the next resource update and then answer
 * sprite lookups, and that the preload counts as ready once no requested atlas is outstanding. The
 * fixture writes small atlas indexes to a scratch folder and reads them through a substitute
 * picture decoder and a counting renderer, so texture uploads and releases can be counted. The
 * last test uses the atlases from the build output instead.
 */
#include "framework/SpriteLoadManage.h"

#include <gtest/gtest.h>

#include "TestPaths.h"
#include "engine/world/TestRenderer.h"
#include "framework/AssetTestSupport.h"

using namespace Varnok;
using Varnok::testing::AtlasLine;
using Varnok::testing::WriteFile;

namespace {

// A resource folder with every start-up atlas but the ones left out, each with a sprite named
// after it, and the icons the shortcuts ask for.
class SpriteLoadManageTest : public ::testing::Test {
protected:
    void Build(const std::vector<std::string>& leftOut = {}) {
        for (auto name : SpriteLoadManage::kDefaultAtlases) {
            std::string atlas(name);
            // A left-out atlas gets no index file at all, so loading it fails as a missing file.
            if (std::find(leftOut.begin(), leftOut.end(), atlas) != leftOut.end()) continue;
            // Each atlas has a sprite carrying its own name, so a lookup that mixed up two atlases
            // would find nothing.
            std::string index = AtlasLine("sprite_" + atlas);
            if (atlas == "Icon")
                for (auto icon : {"icon_jinbi", "icon_zuanshi", "icon_maoxian", "icon_yan", "icon_you", "icon_maobi",
                                  "ui_guanggaoquan"})
                    index += AtlasLine(icon);
            if (atlas == "Manager")
                for (int id = 1; id <= 7; ++id) index += AtlasLine("ui_dingdan_zhugu_" + std::to_string(id));
            if (atlas == "FishIcon")
                for (auto icon : {"fish_frozen", "fish_peeled", "fish_sawn"}) index += AtlasLine(icon);
            WriteFile(scratch.path / "art" / (atlas + ".atlas"), index);
        }
    }

    // The order of these members matters: they are constructed from top to bottom and the last one
    // uses all those above it, so it must stay last and is destroyed first.
    Varnok::testing::ScratchFolder scratch{"sprites"};
    engine::Resources resources{engine::ResourceMode::Packaged, scratch.path};
    std::shared_ptr<Varnok::testing::BlankPages> decoder = std::make_shared<Varnok::testing::BlankPages>();
    std::shared_ptr<engine::fakes::CountingRenderer> renderer = std::make_shared<engine::fakes::CountingRenderer>();
    SpriteLoadManage sprites{resources, std::make_shared<PageAtlasReader>(scratch.path / "art", decoder, renderer)};
};

}  // namespace

TEST_F(SpriteLoadManageTest, SpritesArriveAtTheNextUpdateAndNotBefore) {
    Build();
    // Readiness means nothing requested is outstanding, so it also holds before the first request.
    // Code waiting on it has to start the loads first.
    EXPECT_TRUE(sprites.IsPreloadReady());  // nothing asked for yet
    int arrived = 0;
    sprites.LoadAtlas("Icon", [&](const engine::Atlas& atlas) {
        ++arrived;
        EXPECT_EQ(atlas.Name(), "Icon");
    });
    EXPECT_EQ(arrived, 0);
    EXPECT_FALSE(sprites.IsPreloadReady());
    // A lookup before arrival gives null rather than waiting for the load.
    EXPECT_EQ(sprites.Sprite("Icon", "icon_jinbi"), nullptr);
    resources.Update();
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(sprites.IsPreloadReady());
    const engine::Sprite* coin = sprites.Sprite("Icon", "icon_jinbi");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name, "icon_jinbi");
    EXPECT_NE(coin->texture, 0u);
    // The combined "atlas/sprite" path leads to the very same sprite object as the two separate
    // names.
    EXPECT_EQ(sprites.Find("Icon/icon_jinbi"), coin);
    EXPECT_EQ(sprites.Sprite("Icon", "no_such_sprite"), nullptr);
    EXPECT_EQ(sprites.Sprite("Shop", "sprite_Shop"), nullptr);  // never asked for
    resources.Update();
    EXPECT_EQ(arrived, 1);  // a callback runs once
}

TEST_F(SpriteLoadManageTest, OneMissingAtlasOfTwentyHoldsThePreloadAndIsLoggedWithPathAndReason) {
    Build({"Season"});
    Varnok::testing::LogCapture log;
    auto errorsBefore = engine::Log::ErrorCount();
    sprites.LoadDefaultAtlas();
    resources.Update();
    const std::string& text = log.Stop();
    EXPECT_FALSE(sprites.IsPreloadReady());
    // One failure gives one log entry; the other atlases in the same update still load, as the
    // loop below shows.
    EXPECT_EQ(engine::Log::ErrorCount() - errorsBefore, 1u);
    EXPECT_NE(text.find("Assets/GameMain/Res/Atlas/Season.spriteatlas"), std::string::npos) << text;
    EXPECT_NE(text.find("art/Season.atlas"), std::string::npos) << text;
    EXPECT_NE(text.find("No such file"), std::string::npos) << text;
    // The other nineteen are there.
    for (auto name : SpriteLoadManage::kDefaultAtlases) {
        if (name == "Season") continue;
        EXPECT_NE(sprites.Sprite(name, "sprite_" + std::string(name)), nullptr) << name;
    }
    EXPECT_EQ(sprites.Sprite("Season", "sprite_Season"), nullptr);
}

TEST_F(SpriteLoadManageTest, AnAtlasWhosePageCannotBeReadHoldsThePreload) {
    Build();
    // The index itself is readable and just its page picture fails, so the error has to name the
    // page as well as the atlas.
    decoder->failing = {"Guide_0.png"};
    Varnok::testing::LogCapture log;
    sprites.LoadAtlas("Guide");
    resources.Update();
    const std::string& text = log.Stop();
    EXPECT_FALSE(sprites.IsPreloadReady());
    EXPECT_NE(text.find("Assets/GameMain/Res/Atlas/Guide.spriteatlas"), std::string::npos) << text;
    EXPECT_NE(text.find("Guide_0.png cannot be read: not a picture"), std::string::npos) << text;
    // No texture may remain from an atlas that failed to load.
    EXPECT_TRUE(renderer->sizes.empty());
}

TEST_F(SpriteLoadManageTest, ShortcutsPickTheirIcons) {
    Build();
    sprites.LoadDefaultAtlas();
    resources.Update();
    ASSERT_TRUE(sprites.IsPreloadReady());
    // Turns a missing sprite into a visible text, so a failed comparison prints a name instead of
    // crashing on null.
    auto name = [](const engine::Sprite* s) { return s ? s->name : std::string("(none)"); };
    using C = EnumCurrencyType;
    // Three currencies share icon_maobi. None, MinigameTicket and a value outside the enum have no
    // icon and give null instead of a fallback.
    std::pair<C, std::string> currencies[] = {
        {C::Coin, "icon_jinbi"},    {C::Diamond, "icon_zuanshi"},   {C::FishCoin, "icon_maoxian"},
        {C::Nail, "icon_yan"},      {C::Paint, "icon_you"},         {C::CatCoin, "icon_maobi"},
        {C::PassExp, "icon_maobi"}, {C::VillageCoin, "icon_maobi"}, {C::AdTicket, "ui_guanggaoquan"},
        {C::None, "(none)"},        {C::MinigameTicket, "(none)"},  {C(42), "(none)"},
    };
    for (const auto& [currency, sprite] : currencies)
        EXPECT_EQ(name(sprites.CurrencySprite(currency)), sprite) << int(currency);

    // Ids are clamped to 1 to 7: -3 and 0 give the first picture, 9 gives the seventh, and those
    // between keep their own.
    std::pair<int, std::string> publishers[] = {{-3, "ui_dingdan_zhugu_1"}, {0, "ui_dingdan_zhugu_1"},
                                                {1, "ui_dingdan_zhugu_1"},  {4, "ui_dingdan_zhugu_4"},
                                                {7, "ui_dingdan_zhugu_7"},  {9, "ui_dingdan_zhugu_7"}};
    for (const auto& [id, sprite] : publishers) EXPECT_EQ(name(sprites.PublisherSprite(id)), sprite) << id;

    // Goods icons come from fish kind 1's list, whichever kind the good is.
    EXPECT_EQ(sprites.MaterialFishSprite(FishCommodityState::Freeze), nullptr);  // no fish table yet
    std::vector<int> asked;
    // The lookup receives a zero-based index and returns an empty string where the list has no
    // icon. The list holds three names, so index 4 is past its end.
    sprites.SetMaterialIconLookup([&](int index) {
        asked.push_back(index);
        const char* icons[] = {"fish_frozen", "fish_peeled", "fish_sawn"};
        return index < 3 ? std::string(icons[index]) : std::string();
    });
    EXPECT_EQ(name(sprites.MaterialFishSprite(FishCommodityState::Freeze)), "fish_frozen");
    EXPECT_EQ(name(sprites.MaterialFishSprite(FishCommodityState::Sawmill)), "fish_sawn");
    EXPECT_EQ(sprites.MaterialFishSprite(FishCommodityState::Sanding), nullptr);  // no fifth icon
    EXPECT_EQ(sprites.MaterialFishSprite(FishCommodityState::None), nullptr);
    // Freeze, Sawmill and Sanding ask for indexes 0, 2 and 4. None is turned away before the
    // lookup, so it adds no entry.
    EXPECT_EQ(asked, (std::vector<int>{0, 2, 4}));
    // The first workshop material goes through the fish icon lookup, while the next two are fixed
    // sprites of the Icon atlas. An index past those three gives null.
    EXPECT_EQ(name(sprites.WorkshopMaterialSprite(0)), "fish_sawn");
    EXPECT_EQ(name(sprites.WorkshopMaterialSprite(1)), "icon_yan");
    EXPECT_EQ(name(sprites.WorkshopMaterialSprite(2)), "icon_you");
    EXPECT_EQ(sprites.WorkshopMaterialSprite(3), nullptr);
}

TEST_F(SpriteLoadManageTest, UnloadingDropsTheAtlasAndItsPagesButNotItsFlag) {
    Build();
    sprites.LoadAtlas("Icon");
    sprites.LoadAtlas("Shop");
    resources.Update();
    // Each of these atlases has one page, so two textures are alive now and one after the unload.
    ASSERT_EQ(renderer->sizes.size(), 2u);
    sprites.UnLoadAtlas("Icon");
    EXPECT_EQ(sprites.CurrencySprite(EnumCurrencyType::Coin), nullptr);
    EXPECT_EQ(renderer->sizes.size(), 1u);
    // Unloading leaves the atlas marked as loaded, so the preload stays ready even though its
    // sprites are gone.
    EXPECT_TRUE(sprites.IsPreloadReady());
    sprites.UnLoadAtlas("Icon");     // already gone: nothing happens
    sprites.UnLoadAtlas("Mission");  // never loaded
    EXPECT_NE(sprites.Sprite("Shop", "sprite_Shop"), nullptr);
    // The mark also refuses a second load, whether the atlas was unloaded (Icon) or is still there
    // (Shop). Callers must therefore request each loaded atlas once, and cannot bring it back
    // through LoadAtlas.
    EXPECT_THROW(sprites.LoadAtlas("Icon"), std::logic_error);
    EXPECT_THROW(sprites.LoadAtlas("Shop"), std::logic_error);
}

TEST(SpriteLoadManage, EveryStartUpAtlasIsBaked) {
    // Reads the data folder of the build output, so that data must have been built before this
    // test runs. It catches a name in the start-up list that has no atlas file.
    engine::Resources resources(engine::ResourceMode::Packaged, varnok::test::BinaryDir() / "data");
    auto decoder = std::make_shared<Varnok::testing::BlankPages>();
    auto renderer = std::make_shared<engine::fakes::CountingRenderer>();
    SpriteLoadManage sprites(resources,
                             std::make_shared<PageAtlasReader>(resources.Folder() / "art", decoder, renderer));
    auto errors = engine::Log::ErrorCount();
    sprites.LoadDefaultAtlas();
    resources.Update();
    EXPECT_TRUE(sprites.IsPreloadReady());
    // Compared with the count at the start, because earlier tests in the same process log errors
    // on purpose.
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
    EXPECT_NE(sprites.CurrencySprite(EnumCurrencyType::Coin), nullptr);
}
