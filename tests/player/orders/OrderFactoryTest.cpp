// The order generator: counts by 10-percent bands of the stock, the child types and their odds,
// rewards, customers, and the limits of a workshop order.

#include "player/orders/OrderWorld.h"

using namespace Varnok;

namespace {

// These tests call the generator directly. SetStock writes straight into the record, so a draw
// depends only on the stock, the capacity and the config that the test has just set. The player's
// boards are built only where a test calls Enter.
class OrderFactoryTest : public test::OrderWorld {
protected:
    // Storage 30 holds exactly `count` goods of `state` and `capacity` half-units, with no events.
    void SetStock(int count, FishCommodityState state, int capacity) {
        // Clearing first makes the count exact when a test sets the stock more than once; goods of
        // an earlier state would otherwise still be drawn.
        auto& goods = Stage().dicCommodity[30];
        goods.clear();
        for (int i = 0; i < count; ++i) {
            auto good = std::make_unique<FishCommodityData>();
            good->state = state;
            goods.push_back(std::move(good));
        }
        Record().dicCommodityNum[30] = capacity;
    }
    // Draws repeatedly and returns the smallest and the largest need seen. A draw takes nothing
    // from the stock, so every draw faces the same situation. With 200 draws over the widest
    // expected range, the six values 45 to 50, both ends turn up, and the fixture's fixed seed
    // makes the result repeatable.
    std::pair<int, int> CountRange(int draws, FishCommodityState state) {
        int lo = 1 << 30, hi = -1;
        for (int i = 0; i < draws; ++i) {
            int n = OrderFactory::NeedProductCount(state);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
        }
        return {lo, hi};
    }
    void Config(const std::string& key, const std::string& value) { services->config.Add(key, value); }
    // Replaces three hooks of the factory's static workshop table and gives card 15, the supply
    // car's, the skill that sets its load. Only material index 0 has stock, so the free room is
    // capacity minus stock. The arguments are captured by value, and a second call simply
    // overwrites the first. GetBuildingNeedWoodCount is left alone.
    void OpenWorkshop(int capacity, int stock) {
        OrderFactory::workshop.IsWorkshopOpened = [] { return true; };
        OrderFactory::workshop.GetWorkshopStorageCapacity = [capacity] { return capacity; };
        OrderFactory::workshop.GetWorkshopStorageMatCount = [stock](int index) { return index == 0 ? stock : 0; };
        auto& card = Record().dicManagerCards.try_emplace(15, 15).first->second;
        card.skill[2].skillId = 2;
        card.skill[2].skillPower = BIorF(100.0f);
    }
};

}  // namespace

// The fill is stock over capacity, and a band includes its upper edge. 15 of 40 is 37.5 percent,
// in the band above 30, so the least is 30 percent of 40 = 12. 4 of 40 is exactly 10 percent and
// still in the lowest band, whose edge of 0 is raised to 1. 40 of 40 belongs to the last band and
// starts at 36. The most is the stock itself.
TEST_F(OrderFactoryTest, TheSmallestOrderIsTheLowerEdgeOfTheStocksTenPercentBand) {
    struct Case {
        int stock, capacity, lo, hi;
    };
    // Cutting goods weigh one half-unit, so a capacity of c holds c of them.
    for (const Case& c : {Case{15, 40, 12, 15}, Case{3, 20, 2, 3}, Case{40, 40, 36, 40}, Case{4, 40, 1, 4},
                          Case{1, 40, 1, 1}, Case{50, 50, 45, 50}}) {
        SetStock(c.stock, FishCommodityState::Cutting, c.capacity);
        EXPECT_EQ(CountRange(200, FishCommodityState::Cutting), std::make_pair(c.lo, c.hi))
            << c.stock << " of " << c.capacity;
    }
    // Sawmill goods weigh two half-units: 40 half-units hold 20 of them.
    SetStock(10, FishCommodityState::Sawmill, 40);
    EXPECT_EQ(OrderFactory::GetMaxStorageCount(FishCommodityState::Sawmill), 20);
    // 10 of 20 is exactly 50 percent, so the band starts at 40 percent: 8 goods.
    EXPECT_EQ(CountRange(200, FishCommodityState::Sawmill), std::make_pair(8, 10));
}

// 41 half-units divide down to 20 goods, so an order for all 21 asks for 105 percent, past the
// last row of the reward table. It has to be paid by that last row.
TEST_F(OrderFactoryTest, AnOddCapacityThatHoldsOneSawmillGoodTooManyStillFindsARewardRow) {
    SetStock(21, FishCommodityState::Sawmill, 41);  // the maximum is 20
    // The need is random, so the loop draws until it meets 21. The flag is checked at the end
    // because draws of other sizes skip the checks and would otherwise let the test pass without
    // having tested anything.
    bool sawTwentyOne = false;
    for (int i = 0; i < 40 && !sawTwentyOne; ++i) {
        auto order = OrderFactory::CreateProductOrder(ProductOrderType::Normal);
        ASSERT_TRUE(order);
        ASSERT_EQ(order->rewards.size(), 2u);
        if (order->needProductCount != 21) continue;
        sawTwentyOne = true;
        EXPECT_EQ(std::get<2>(order->rewards[1]), engine::BigInt(30));  // the 81-100 row
        EXPECT_EQ(std::get<2>(order->rewards[0]), engine::BigInt(21 * kPerMinute));
    }
    EXPECT_TRUE(sawTwentyOne);
}

// The board stays empty because Enter is not called, so the rule that forces a coin order cannot
// disturb the odds. The tolerances are a little over three standard deviations: about 18 for 400
// of 2000 and about 20 for 600 of 2000.
TEST_F(OrderFactoryTest, BoxOrdersComeAtTheirOddsAndMaterialOrdersOnlyWithTheWorkshopOpen) {
    Config("order_box_percent", "20");
    Config("order_workshop_material_percent", "30");
    int vip = 0, material = 0;
    for (int i = 0; i < 2000; ++i) {
        auto child = OrderFactory::GetRandomProductOrderChildType();
        vip += child == ProductOrderChildType::Vip;
        material += child == ProductOrderChildType::Material;
    }
    EXPECT_NEAR(vip, 400, 60);
    EXPECT_EQ(material, 0);
    OpenWorkshop(100, 0);
    material = 0;
    for (int i = 0; i < 2000; ++i)
        material += OrderFactory::GetRandomProductOrderChildType() == ProductOrderChildType::Material;
    // The 30 percent is a share of all draws, not of those left after the box orders: 30 percent
    // of the remaining 1600 would be only 480.
    EXPECT_NEAR(material, 600, 70);
}

// With the box odds at 100 percent, a Normal result can come only from the look at the board. One
// coin order among the two is enough to let the odds decide again.
TEST_F(OrderFactoryTest, ABoardOfTwoNonCoinOrdersGetsACoinOrderThird) {
    Config("order_box_percent", "100");
    for (int i = 0; i < 2; ++i) {
        Board().push_back(std::make_unique<ProductOrder>());
        Board().back()->productOrderChildType = ProductOrderChildType::Vip;
    }
    EXPECT_EQ(OrderFactory::GetRandomProductOrderChildType(), ProductOrderChildType::Normal);
    Board().back()->productOrderChildType = ProductOrderChildType::Normal;
    EXPECT_EQ(OrderFactory::GetRandomProductOrderChildType(), ProductOrderChildType::Vip);
}

TEST_F(OrderFactoryTest, TheRewardsOfEachKindOfOrder) {
    Record().totalProductNormalOrderCount = 1;  // past the tutorial's plain orders
    // One good makes the need exactly 1, so the manager order below pays one minute's revenue.
    SetStock(1, FishCommodityState::Sanding, 40);
    Config("order_box_percent", "100");
    auto vip = OrderFactory::CreateProductOrder(ProductOrderType::Normal);
    EXPECT_EQ(vip->productOrderChildType, ProductOrderChildType::Vip);
    EXPECT_EQ(vip->rewards, (std::vector<RewardEntry>{{EnumItemType::Box, 1, 1}}));
    EXPECT_EQ(vip->publisherId, 2);

    auto manager = OrderFactory::CreateProductOrder(ProductOrderType::Mananger);
    EXPECT_EQ(manager->publisherId, 1);
    EXPECT_EQ(manager->productOrderChildType, ProductOrderChildType::None);
    EXPECT_EQ(manager->rewards, (std::vector<RewardEntry>{{EnumItemType::Currency, 1, kPerMinute}}));

    // An empty config drops the box odds of 100 percent and also the cash factors from Start. The
    // Material orders below pay a single item and no coins.
    services->config = {};
    Config("order_box_percent", "0");
    Config("order_workshop_material_percent", "100");
    OpenWorkshop(100, 0);
    std::set<int> materials;
    for (int i = 0; i < 20; ++i) {
        auto order = OrderFactory::CreateProductOrder(ProductOrderType::Normal);
        ASSERT_EQ(order->productOrderChildType, ProductOrderChildType::Material);
        ASSERT_EQ(order->rewards.size(), 1u);
        auto [type, id, count] = order->rewards[0];
        // Row 1 of the reward table gives 4 of item 4 and 5 of item 5, so count and id agree only
        // through the values in the table. Twenty draws are enough for both materials to appear.
        materials.insert(id);
        EXPECT_EQ(count, engine::BigInt(id == 4 ? 4 : 5));  // the 1-30 row's nails or paint
    }
    EXPECT_EQ(materials, (std::set<int>{4, 5}));
}

// The state is drawn from what the storage holds. With nothing in it, the normal and the manager
// type get a null order, which callers must expect.
TEST_F(OrderFactoryTest, OnlyStatesInStockAreAskedFor) {
    SetStock(5, FishCommodityState::Cutting, 40);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(OrderFactory::RandomNeedProductState(), FishCommodityState::Cutting);
    SetStock(0, FishCommodityState::Cutting, 40);
    EXPECT_EQ(OrderFactory::CreateProductOrder(ProductOrderType::Normal), nullptr);
    EXPECT_EQ(OrderFactory::CreateProductOrder(ProductOrderType::Mananger), nullptr);
}

TEST_F(OrderFactoryTest, GoodsNoOrderMayAskForMakeNoOrderAndLogAnError) {
    // Washed goods are not yet finished; the order storage should never hold them, but a board
    // built over them must come out empty rather than fail.
    OpenWorkshop(100, 0);
    SetStock(5, FishCommodityState::Debarker, 40);
    // The error count is compared with its value before the call, because errors logged earlier
    // may already be in it.
    std::uint64_t errors = engine::Log::ErrorCount();
    EXPECT_EQ(OrderFactory::RandomNeedProductState(), FishCommodityState::None);
    EXPECT_GT(engine::Log::ErrorCount(), errors);
    for (ProductOrderType type : {ProductOrderType::Normal, ProductOrderType::Mananger, ProductOrderType::Workshop})
        EXPECT_EQ(OrderFactory::CreateProductOrder(type), nullptr) << int(type);
    // Building the boards has to cope with the null orders seen above and leave the board empty.
    Enter();  // entering the level builds the boards
    EXPECT_TRUE(Board().empty());
    // Beside finished goods they are simply never asked for.
    Stage().dicCommodity[30].push_back(std::make_unique<FishCommodityData>());
    Stage().dicCommodity[30].back()->state = FishCommodityState::Sanding;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(OrderFactory::RandomNeedProductState(), FishCommodityState::Sanding);
}

// The need is held down by both the free room and the car's load. For Sawmill goods the room is
// divided by four: 80 / 4 = 20, below the car's 25 and the 40 in stock. For Cutting goods it is
// divided by two: 40 / 2 = 20.
TEST_F(OrderFactoryTest, AWorkshopOrderFitsTheFreeRoomAndTheSupplyCarsLoad) {
    OpenWorkshop(100, 20);  // 80 free
    SetStock(40, FishCommodityState::Sawmill, 160);
    for (int i = 0; i < 10; ++i) {
        auto order = OrderFactory::CreateProductOrder(ProductOrderType::Workshop);
        ASSERT_TRUE(order);
        EXPECT_EQ(order->needProductCount, 20);  // a quarter of the room; the car takes 25
    }
    OpenWorkshop(100, 60);  // 40 free: half of it for Cutting goods
    SetStock(40, FishCommodityState::Cutting, 40);
    EXPECT_EQ(OrderFactory::CreateProductOrder(ProductOrderType::Workshop)->needProductCount, 20);
    // A full workshop has no room, so no order is made although the storage still holds 40 goods.
    OpenWorkshop(100, 100);
    EXPECT_EQ(OrderFactory::CreateProductOrder(ProductOrderType::Workshop), nullptr);
    SetStock(0, FishCommodityState::Cutting, 40);
    EXPECT_EQ(OrderFactory::CreateProductOrder(ProductOrderType::Workshop), nullptr);
}

// The unlock flag and a positive wood need make this a construction order; OpenWorkshop is not
// called. The state with the largest count wins, and a tie goes to the earlier of Sawmill,
// Cutting, Sanding: 6/6/2 asks for Sawmill and 0/9/9 for Cutting. An empty storage falls back to
// Sawmill.
TEST_F(OrderFactoryTest, AConstructionOrderAsksForTheFinishedGoodsTheOrderStorageHoldsMostOf) {
    Record().isWorkshopBuildingUnlock = true;
    OrderFactory::workshop.GetBuildingNeedWoodCount = [] { return 50; };
    using S = FishCommodityState;
    struct Case {
        int sawmill, cutting, sanding;
        S asked;
    };
    // Once every line has its cutters only cut and smoked goods reach the order storage.
    for (const Case& c : {Case{0, 0, 0, S::Sawmill}, Case{0, 0, 12, S::Sanding}, Case{0, 4, 0, S::Cutting},
                          Case{3, 0, 10, S::Sanding}, Case{6, 6, 2, S::Sawmill}, Case{0, 9, 9, S::Cutting}}) {
        auto& goods = Stage().dicCommodity[30];
        goods.clear();
        // Naming std::pair in the first element fixes the type of the list, so the other two can
        // be plain braces.
        for (auto [state, count] : {std::pair{S::Sawmill, c.sawmill}, {S::Cutting, c.cutting}, {S::Sanding, c.sanding}})
            for (int i = 0; i < count; ++i) {
                goods.push_back(std::make_unique<FishCommodityData>());
                goods.back()->state = state;
            }
        Record().dicCommodityNum[30] = 200;
        auto order = OrderFactory::CreateProductOrder(ProductOrderType::Workshop);
        ASSERT_TRUE(order);
        EXPECT_EQ(order->needFishCommodityState, c.asked) << c.sawmill << "/" << c.cutting << "/" << c.sanding;
        EXPECT_EQ(order->needProductCount, 50);  // the wood the step still needs, whatever the stock
    }
}

// Each round picks 3 of 6 ids, so a given id is missed half the time; over 30 rounds all six
// appear. A set of size 3 shows that no id came twice in a round.
TEST_F(OrderFactoryTest, CustomersAreThreeDistinctIdsFromThreeToEight) {
    std::set<int> seen;
    for (int round = 0; round < 30; ++round) {
        OrderFactory::CreateRandomIds();
        std::set<int> ids(OrderFactory::publishIds().begin(), OrderFactory::publishIds().end());
        EXPECT_EQ(ids.size(), 3u);
        seen.insert(ids.begin(), ids.end());
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7, 8}));
}
