// A pond's warehouse counter: icons per waiting good, the fish counts, the badge, and the late
// redraw after a removal, which a hidden counter must not run.
#include "fishfarm/EntityFishondWarehouse.h"

#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"
#include "fishfarm/FishFarmWorld.h"

using namespace Varnok;

namespace {

// Shows one counter over the fixture's player data. Goods stocked before Show are there when
// OnShow runs; for a later change a test delivers the queued events before it checks the counter.
class WarehouseTest : public fishfarm_kit::FishFarmWorld {
protected:
    void SetUp() override {
        FishFarmWorld::SetUp();
        // This local hides the base fixture's services member, which the other methods use for
        // events.
        LevelServices services;
        services.sprite = [this](std::string_view name) -> const engine::Sprite* {
            // Any name yields a sprite that carries that name, so a test can read back which icon
            // was asked for. Map elements keep their address as more are added, so pointers handed
            // out earlier stay valid.
            auto& sprite = sprites[std::string(name)];
            sprite.name = std::string(name);
            return &sprite;
        };
        LevelControl::SetServices(services);
    }
    void TearDown() override {
        // The sprite lambda captures this fixture, so it is dropped before the fixture goes away.
        LevelControl::SetServices({});
        FishFarmWorld::TearDown();
    }
    EntityFishondWarehouse& Show(int pond) {
        // Replaces the node of an earlier Show, so a counter reference from that call is no longer
        // valid.
        node = std::make_unique<engine::Node>("fishpond_warehouse");
        for (int i = 1; i <= EntityFishondWarehouse::kIconCount; ++i)
            node->AddChild("fish_" + std::to_string(i)).Add<engine::SpriteRenderer>();
        node->AddChild("adult_num");
        node->AddChild("baby_num");
        node->AddChild("hd_shengji");
        services.events.Update();  // what happened before the counter was shown is not its news
        auto& counter = node->Add<EntityFishondWarehouse>();
        counter.OnInit({});
        counter.OnShow(ShowRecord(EneityDataFishpondWarehouse::Create(pond, level)));
        return counter;
    }
    void Stock(int storage, int fishId) {
        auto good = std::make_unique<FishCommodityData>();
        good->id = UniqueIDManager::GetNextID(Stage().usedIDs);
        good->fishId = fishId;
        good->state = FishCommodityState::Freeze;
        player->AddCommodity(1, storage, std::move(good));
    }
    engine::Node& Icon(int i) { return *node->Find("fish_" + std::to_string(i)); }
    std::vector<int> Shown() {
        std::vector<int> shown;
        // Icon numbers start at 1, and an icon counts by its own active flag, whatever its parents
        // are.
        for (int i = 1; i <= EntityFishondWarehouse::kIconCount; ++i)
            if (Icon(i).ActiveSelf()) shown.push_back(i);
        return shown;
    }
    void Frames(float seconds) {
        // Part frames round up: 0.15 s runs five frames, about 0.167 s, which is past the tenth of
        // a second the redraw waits.
        for (float t = 0; t < seconds; t += 1.0f / 30) {
            tweens.Update(1.0f / 30, 1.0f / 30);
            services.events.Update();
        }
    }

    std::map<std::string, engine::Sprite> sprites;
    std::unique_ptr<engine::Node> node;
};

}  // namespace

TEST_F(WarehouseTest, ItShowsAnIconPerWaitingGoodAndThePondsFishCounts) {
    Stock(1, 1);
    Stock(1, 4);
    Stock(1, 1);
    // A fresh pond holds 42 fish, two to a cell. Both fish of this cell now count as babies, which
    // leaves 40 adults and 2 babies.
    CellRecord(1, 1, 0).state = {1, 2};
    auto& counter = Show(1);
    EXPECT_EQ(counter.storageId, 1);
    EXPECT_EQ(counter.enumName, "effect_fish1");
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));
    const auto* kinds = FishFarm::Table<DataFish>();
    // The second good stocked is of kind 4, so icon 2 proves that the icons follow the order of
    // stocking.
    EXPECT_EQ(Icon(2).Get<engine::SpriteRenderer>()->sprite.name,
              "FishIcon/" + kinds->GetFishData(4)->MaterialIconByIndex(0));
    EXPECT_EQ(counter.adult_num->Text(), "x40");
    EXPECT_EQ(counter.baby_num->Text(), "x2");
}

TEST_F(WarehouseTest, ARemovalCountsAtOnceAndRedrawsATenthOfASecondLater) {
    for (int i = 0; i < 4; ++i) Stock(1, 1);
    auto& counter = Show(1);
    auto taken = player->RemoveCommodity(1, FishCommodityState::None, 1);
    services.events.Update();
    EXPECT_EQ(counter.fishNum, 3);
    EXPECT_EQ(Shown().size(), 4u) << "the icons wait";
    Frames(0.15f);
    EXPECT_EQ(Shown().size(), 3u);
    Stock(1, 1);
    // Only events run here, no tween time, so a delayed redraw could not pass this check.
    services.events.Update();
    EXPECT_EQ(Shown().size(), 4u) << "an added good redraws at once";
}

TEST_F(WarehouseTest, TheLateRedrawDoesNothingOnceTheCounterIsHidden) {
    for (int i = 0; i < 4; ++i) Stock(1, 1);
    auto& counter = Show(1);
    auto taken = player->RemoveCommodity(1, FishCommodityState::None, 2);
    // Delivers the removal while the counter is still shown, so the late redraw is already pending
    // when OnHide comes.
    services.events.Update();
    counter.OnHide(false, {});
    EXPECT_TRUE(counter.m_EntityData->InPool()) << "the show record went back to its pool";
    Frames(0.3f);
    // Two goods were taken, so a redraw that still ran would leave 2 icons instead of 4.
    EXPECT_EQ(Shown().size(), 4u) << "no redraw from the released record";
}

TEST_F(WarehouseTest, TheBadgeFollowsTheCoinsAtEveryCoinChange) {
    player->userData().coin = engine::BigInt(0);
    auto& counter = Show(1);
    ASSERT_NE(counter.hd_shengji, nullptr);
    EXPECT_FALSE(counter.hd_shengji->ActiveSelf());
    player->AddCoin(engine::BigInt::Parse("1000000000000").value(), true);
    services.events.Update();
    EXPECT_TRUE(counter.hd_shengji->ActiveSelf());
    // Adding the negated balance brings the coins to exactly 0, whatever they were before.
    player->AddCoin(engine::BigInt(0) - player->userData().coin, true);
    services.events.Update();
    EXPECT_FALSE(counter.hd_shengji->ActiveSelf());
}
