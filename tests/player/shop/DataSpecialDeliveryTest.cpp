// The special delivery on hand-made tables: the daily slots and their prices, the draw, the level-up
// and the weighted pick.

#include "player/shop/DataSpecialDelivery.h"

#include "engine/core/Log.h"
#include "framework/RandomUtility.h"
#include "framework/TimeUtility.h"
#include "framework/events/ShopEvents.h"
#include "player/HandTables.h"
#include "player/shop/OfferScreens.h"

using namespace Varnok;

namespace {

struct DataSpecialDeliverySetClock : engine::IClock {
    std::int64_t ms = 1'800'000'000'000;
    std::int64_t NowUnixMs() const override { return ms; }
    std::int32_t UtcOffsetSeconds() const override { return 0; }
};

struct DataSpecialDeliveryRecordingOffers final : IOfferScreens {
    void FlyPiggyBankDiamonds(int) override {}
    void ShowGrantedReward(const std::string& reward) override { shown.push_back(reward); }
    std::vector<std::string> shown;
};

class DataSpecialDeliveryTest : public test::HandTables {
protected:
    void SetUp() override {
        HandTables::SetUp();
        TimeUtility::SetClock(clock);
        RandomUtility::SetRandom(std::make_shared<engine::Random>(3));
        Table("SpecialDelivery", test::Row("", 1, 0, 0, "") + test::Row("", 2, -1, 1, "sd_ad") +
                                     test::Row("", 3, 1, 10, "") + test::Row("", 4, 7, 0, ""));
        // Level 1: three draws, each ten minutes of coins; level 2, the top: seven cat coins.
        Table("SpecialDeliveryLv", test::Row("", 1, 3, "1_2_15", "5_1_10", "10000") +
                                       test::Row("", 2, 2, "1_2_20", "Currency_CatCoin_7", "10000"));
        Load<DataSpecialDelivery>();
        services->config.Add("piggiy_bank_deposit_usegem", "0");
        Record().dicStageData[1].allMachineRevenue = BIorF(1200);
        player->offerScreens = &offers;
    }
    void TearDown() override {
        HandTables::TearDown();
        TimeUtility::SetClock(nullptr);
    }
    DataSpecialDelivery& Delivery() { return Module<DataSpecialDelivery>(); }
    /// The rewards of the refresh events fired since the last call.
    std::vector<std::string> Refreshes() {
        std::vector<std::string> rewards;
        auto handler = engine::EventHandler::From([&](engine::EventSender, engine::EventArgs& e) {
            rewards.push_back(static_cast<ActivitySpeciallDeliveryRefreshEventArgs&>(e).Reward);
        });
        services->events.Subscribe(ActivitySpeciallDeliveryRefreshEventArgs::EventId(), handler);
        services->events.Update();
        services->events.Unsubscribe(ActivitySpeciallDeliveryRefreshEventArgs::EventId(), handler);
        return rewards;
    }
    void NextDay() { clock->ms += 86'400'000; }
    std::shared_ptr<DataSpecialDeliverySetClock> clock = std::make_shared<DataSpecialDeliverySetClock>();
    DataSpecialDeliveryRecordingOffers offers;
};

}  // namespace

TEST_F(DataSpecialDeliveryTest, ASlotIsDrawnOnceADayAndEachDrawCountsTowardTheLevel) {
    EXPECT_EQ(Delivery().GetSDLv(), 1);
    EXPECT_EQ(Delivery().GetMaxLv(), 2);
    EXPECT_TRUE(Delivery().IsDeliveryOpened(1));
    // Only the free slot's badge is lit while it is undrawn.
    player->InitSpecialDeliveryRedPoints();
    EXPECT_TRUE(player->GetSDButtonRedPointData(1)->IsActive());
    EXPECT_FALSE(player->GetSDButtonRedPointData(3)->IsActive());
    EXPECT_EQ(player->GetSDButtonRedPointData(7), nullptr);
    Delivery().DrawReward(1);  // free: ten minutes of 1200 coins a minute
    EXPECT_EQ(Record().coin, engine::BigInt(12'000));
    EXPECT_EQ(Delivery().GetSDExp(), 1);
    EXPECT_FALSE(Delivery().IsDeliveryOpened(1));
    EXPECT_EQ(offers.shown, std::vector<std::string>{"1_1_12000"});
    EXPECT_EQ(Refreshes(), std::vector<std::string>{"1_1_12000"});
    EXPECT_FALSE(player->GetSDButtonRedPointData(1)->IsActive());

    auto errors = engine::Log::ErrorCount();
    Delivery().DrawReward(1);  // the second tap of the day
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
    EXPECT_EQ(Record().coin, engine::BigInt(12'000));
    EXPECT_EQ(Delivery().GetSDExp(), 1);
    EXPECT_EQ(Refreshes(), std::vector<std::string>{""});

    // Diamonds: 5 of 10 leaves the slot drawable; 20 pays and draws.
    Record().diamond = 5;
    Delivery().DrawReward(3);
    EXPECT_TRUE(Delivery().IsDeliveryOpened(3));
    EXPECT_EQ(Delivery().GetSDExp(), 1);
    Record().diamond = 20;
    Delivery().DrawReward(3);
    EXPECT_EQ(Record().diamond, 10);
    EXPECT_FALSE(Delivery().IsDeliveryOpened(3));

    // The third draw completes level 1: 15 diamonds, and the next draw already uses level 2's pool.
    Privilege& noAds = Record().userPrivilegeInfo[1];
    noAds.privilegeType = EnumPrivilegeType::Noad;
    noAds.isActive = true;
    Delivery().DrawReward(2);
    EXPECT_EQ(Delivery().GetSDLv(), 2);
    EXPECT_EQ(Delivery().GetSDExp(), 0);
    EXPECT_EQ(Record().diamond, 25);
    Delivery().DrawReward(4);  // an unknown price kind: only logged
    EXPECT_TRUE(Delivery().IsDeliveryOpened(4));

    // A new day: every slot again. At the top level the bar stays full and no level-up follows.
    NextDay();
    EXPECT_TRUE(Delivery().IsDeliveryOpened(1));
    Delivery().DrawReward(1);
    Delivery().DrawReward(2);
    Delivery().DrawReward(3);
    EXPECT_EQ(Record().catCoin, 21);
    EXPECT_EQ(Delivery().GetSDLv(), 2);
    EXPECT_EQ(Delivery().GetSDExp(), 2);
    EXPECT_EQ(Record().diamond, 15);
    EXPECT_EQ(Record().userSpecialDeliveryUsedInfo.size(), 2u);  // yesterday's list stays
}

TEST_F(DataSpecialDeliveryTest, TheWeightedPickAndAMalformedPool) {
    EXPECT_EQ(DataSpecialDelivery::PickGachaIndex({5000, 5000}, 0), 0);
    EXPECT_EQ(DataSpecialDelivery::PickGachaIndex({5000, 5000}, 5000), 0);
    EXPECT_EQ(DataSpecialDelivery::PickGachaIndex({5000, 5000}, 5001), 1);
    EXPECT_EQ(DataSpecialDelivery::PickGachaIndex({5000, 5000}, 9999), 1);
    auto errors = engine::Log::ErrorCount();
    EXPECT_EQ(DataSpecialDelivery::PickGachaIndex({4000, 5000}, 9500), 0);  // beyond the total: the first
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);

    DRSpecialDeliveryLv row;
    row.Id = 9;
    row.GachaInfo = "1_2_3|1_6_1";
    row.GachaRatio = {2500, 5000};
    SpecialDeliveryLvData parsed(row);  // weights of 7500: logged, shares of the actual total
    ASSERT_EQ(parsed.GachaRewards().size(), 2u);
    EXPECT_EQ(parsed.GachaRewards()[1].itemType, 1);
    EXPECT_EQ(parsed.GachaRewards()[1].id, 6);
    EXPECT_FLOAT_EQ(parsed.GachaRatioFloat()[0], 1.0f / 3.0f);
    row.GachaRatio = {10000};
    EXPECT_THROW(SpecialDeliveryLvData{row}, std::runtime_error);  // two parts, one weight
    row.GachaInfo = "1_2|1_6_1";
    row.GachaRatio = {5000, 5000};
    EXPECT_THROW(SpecialDeliveryLvData{row}, std::runtime_error);  // a part of two fields
    EXPECT_THROW(Delivery().GetSpecialDeliveryData(9), std::out_of_range);
    EXPECT_THROW(Delivery().GetSpecialDeliveryLvData(3), std::out_of_range);
}
