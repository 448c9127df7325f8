// The star pass on hand-made tables: levels from pass exp, the daily missions, the season start,
// the badge and pass exp bought with diamonds.

#include "config/PassData.h"
#include "framework/TimeUtility.h"
#include "framework/events/CurrencyEvents.h"
#include "player/HandTables.h"
#include "player/PlayerTime.h"

using namespace Varnok;

namespace {

struct StarPassFixedClock : engine::IClock {
    std::int64_t NowUnixMs() const override { return 1'800'000'000'000; }
    std::int32_t UtcOffsetSeconds() const override { return 0; }
};

class StarPassTest : public test::HandTables {
protected:
    void SetUp() override {
        HandTables::SetUp();
        TimeUtility::SetClock(std::make_shared<StarPassFixedClock>());
        // Four levels; level 2 has no reward on either track, level 4 none on the premium track.
        Table("LumberPass", test::Row("", 1, "1_2_1", "1_2_2", 0) + test::Row("", 2, "", "", 100) +
                                test::Row("", 3, "1_2_1", "1_2_3", 200) + test::Row("", 4, "1_2_1", "", 300));
        Table("LumberPassMission", test::Row("", 1, 1, "d1", 1, 1, "1_6_100") +      // attendance
                                       test::Row("", 2, 2, "d2", 3, 2, "1_6_1") +    // catch 3 fish, twice a day
                                       test::Row("", 3, 6, "d3", 50, 1, "1_6_10"));  // spend 50 diamonds
        Load<DataLumberPass, DataLumberPassMission>();
        services->config.Add("lumberpass_schedule", "28");
        services->config.Add("lumberpass_exp_cost_base", "30");
        services->config.Add("lumberpass_exp_cost_add", "10");
        services->config.Add("piggiy_bank_deposit_usegem", "0");
        player->ResetStarPass();
    }
    void TearDown() override {
        HandTables::TearDown();
        TimeUtility::SetClock(nullptr);
    }
    int LevelUps() {
        int count = 0;
        auto handler = engine::EventHandler::From([&](engine::EventSender, engine::EventArgs&) { ++count; });
        services->events.Subscribe(StarPassLevelUpEventArgs::EventId(), handler);
        services->events.Update();
        services->events.Unsubscribe(StarPassLevelUpEventArgs::EventId(), handler);
        return count;
    }
    const StarPassMissionLocationData& Mission(int id) { return *player->GetStarPassMissionLocationData(id); }
    void Premium() {
        Privilege& premium = Record().userPrivilegeInfo[6];
        premium.privilegeType = EnumPrivilegeType::StarPassPremium;
        premium.isActive = true;
    }
};

}  // namespace

TEST_F(StarPassTest, PassExpRaisesLevelsAndStopsAtTheTop) {
    EXPECT_EQ(Record().StarPassLevel, 1);
    LevelUps();
    player->AddPaseExp(100);  // exactly level 2's need
    EXPECT_EQ(Record().StarPassLevel, 2);
    EXPECT_EQ(Record().passExp, 0);
    EXPECT_EQ(LevelUps(), 1);

    // 550 from level 2: 200 to level 3, 300 to level 4, the top; 50 stays, one event for both.
    player->AddPaseExp(550);
    EXPECT_EQ(Record().StarPassLevel, 4);
    EXPECT_EQ(Record().passExp, 50);
    EXPECT_EQ(LevelUps(), 1);
    for (int level = 1; level <= 4; ++level) EXPECT_TRUE(Record().dicStarPassRecived.contains(level)) << level;
    player->AddPaseExp(10);
    EXPECT_EQ(Record().passExp, 50);
    EXPECT_EQ(LevelUps(), 0);
}

TEST_F(StarPassTest, AMissionClearsOncePerCallAndIsCappedAfterTheDaysClears) {
    // Value 3, two clears a day: 7 clears once and keeps 4; 0 clears again and fills the bar; 5 more change nothing.
    player->AddStarPassMissionExp(EnumStarPassMissionType::CatchFish, 7);
    EXPECT_EQ(Mission(2).finishTimes, 1);
    EXPECT_EQ(Mission(2).exp, 4);
    EXPECT_EQ(Record().catCoin, 1);
    player->AddStarPassMissionExp(EnumStarPassMissionType::CatchFish, 0);
    EXPECT_EQ(Mission(2).finishTimes, 2);
    EXPECT_EQ(Mission(2).exp, 3);
    EXPECT_EQ(Record().catCoin, 2);
    player->AddStarPassMissionExp(EnumStarPassMissionType::CatchFish, 5);
    EXPECT_EQ(Mission(2).finishTimes, 2);
    EXPECT_EQ(Mission(2).exp, 3);
    EXPECT_EQ(Record().catCoin, 2);
    EXPECT_EQ(Mission(1).exp, 0);  // another kind is untouched

    // Spending counts the diamonds spent; a gain counts nothing.
    Record().diamond = 100;
    player->AddDiamond(-30);
    player->AddDiamond(5);
    EXPECT_EQ(Mission(3).exp, 30);

    // A saved mission the table no longer has is neither fed nor dropped, also by the daily reset.
    StarPassMissionLocationData& gone = Record().dicStarPassMission[99];
    gone.cid = 99;
    gone.exp = 5;
    player->AddStarPassMissionExp(2, 3);
    player->NewDayResetData();
    ASSERT_NE(player->GetStarPassMissionLocationData(99), nullptr);
    EXPECT_EQ(Mission(99).exp, 5);
    EXPECT_EQ(Mission(2).finishTimes, 0);
    EXPECT_EQ(Mission(2).exp, 0);
    EXPECT_EQ(Mission(1).finishTimes, 1);  // the reset's attendance
    EXPECT_EQ(Record().catCoin, 2 + 100);
}

TEST_F(StarPassTest, ANewSeasonStartsAfreshAndDropsThePremiumPass) {
    player->AddPaseExp(700);
    Record().StarPassAddTimes = 3;
    Premium();
    Record().userPackagePurchased = {1, 2, 4};
    player->ReceiveStarPassReward(3, true);
    player->AddStarPassMissionExp(EnumStarPassMissionType::CatchFish, 2);

    player->ResetStarPass();
    EXPECT_EQ(Record().StarPassLevel, 1);
    EXPECT_EQ(Record().passExp, 0);
    EXPECT_EQ(Record().StarPassAddTimes, 0);
    ASSERT_EQ(Record().dicStarPassRecived.size(), 1u);
    EXPECT_FALSE(player->GetStarPassLocationData(1)->normalRecive);
    EXPECT_FALSE(Record().userPrivilegeInfo.contains(6));
    EXPECT_EQ(Record().userPackagePurchased, std::vector<int>{2});
    EXPECT_EQ(Mission(2).exp, 0);
    EXPECT_EQ(Record().StarPassEndTime, 1'800'000'000 + 28 * 86'400);
}

TEST_F(StarPassTest, TheBadgeShowsWhatCanBeClaimedAndSkipsEmptyRewardsAndUnknownLevels) {
    player->AddPaseExp(300);  // level 3
    player->ReceiveStarPassReward(1, false);
    player->ReceiveStarPassReward(1, true);
    // Level 2 offers nothing, so it neither lights the badge nor hides level 3's free reward.
    EXPECT_TRUE(player->StarPassRedpoint());
    player->ReceiveStarPassReward(3, false);
    EXPECT_FALSE(player->StarPassRedpoint());  // level 3's premium reward needs the premium pass
    Premium();
    EXPECT_TRUE(player->StarPassRedpoint());
    player->ReceiveStarPassReward(3, true);
    EXPECT_FALSE(player->StarPassRedpoint());

    player->ReceiveStarPassReward(4, false);  // not reached: ignored
    EXPECT_EQ(player->GetStarPassLocationData(4), nullptr);
    // A level the table no longer has (the tables shrank since the save) is passed over.
    Record().StarPassLevel = 6;
    player->AddStarPassLocationData(4);
    player->ReceiveStarPassReward(4, false);
    EXPECT_FALSE(player->StarPassRedpoint());
    Record().dicStarPassRecived.erase(4);
    EXPECT_TRUE(player->StarPassRedpoint());  // a reached level without its record
}

TEST_F(StarPassTest, BoughtPassExpCostsMoreEachTimeInASeason) {
    Record().diamond = 75;
    EXPECT_EQ(player->GetStarPassAddExpCost(), 30);
    int done = 0;
    player->AddStarPassExpByDiamond([&] { ++done; });
    EXPECT_EQ(Record().diamond, 45);
    EXPECT_EQ(Record().StarPassLevel, 3);  // 500 exp: 100 and 200 for two levels, 200 toward level 4
    EXPECT_EQ(Record().passExp, 200);
    EXPECT_EQ(player->GetStarPassAddExpCost(), 40);
    player->AddStarPassExpByDiamond([&] { ++done; });
    EXPECT_EQ(Record().diamond, 5);
    EXPECT_EQ(done, 2);
    player->AddStarPassExpByDiamond([&] { ++done; });  // 50 wanted, 5 held: nothing
    EXPECT_EQ(Record().diamond, 5);
    EXPECT_EQ(Record().StarPassAddTimes, 2);
    EXPECT_EQ(done, 2);
    player->ResetStarPass();
    EXPECT_EQ(player->GetStarPassAddExpCost(), 30);
}
