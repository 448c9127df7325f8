// The watch-ads campaign: the buff each ad extends up to its ceiling, the daily count and reward by
// local day, and the day key itself.

#include "framework/TimeUtility.h"
#include "player/HandTables.h"
#include "player/PlayerTime.h"

using namespace Varnok;

namespace {

struct SetClock : engine::IClock {
    std::int64_t ms = 1'800'000'000'000;  // 2027-01-15 08:00 UTC
    std::int32_t offset = 3600;
    std::int64_t NowUnixMs() const override { return ms; }
    std::int32_t UtcOffsetSeconds() const override { return offset; }
};

class AdCampaignTest : public test::HandTables {
protected:
    void SetUp() override {
        HandTables::SetUp();
        TimeUtility::SetClock(clock);
        Load<>();
        for (auto [key, value] : {std::pair{"adcamp_duration_add", "30"},
                                  {"adcamp_duration_max", "120"},
                                  {"adcamp_box_need_value", "3"},
                                  {"adcamp_main_placement", "camp_main"},
                                  {"adcamp_event_placement", "camp_event"},
                                  {"adcamp_reward_main", "1_2_5"},
                                  {"adcamp_reward_event", "1_6_9"}})
            services->config.Add(key, value);
        // The no-ads privilege answers every ad request at once.
        Privilege& noAds = Record().userPrivilegeInfo[1];
        noAds.privilegeType = EnumPrivilegeType::Noad;
        noAds.isActive = true;
    }
    void TearDown() override {
        HandTables::TearDown();
        TimeUtility::SetClock(nullptr);
    }
    /// Whole minutes of the pattern's buff left.
    std::int64_t MinutesLeft(int pattern) {
        return (player->GetBuffEndTicks(pattern) - PlayerTime::NowTicks()) / PlayerTime::kTicksPerMinute;
    }
    void Minutes(int minutes) { clock->ms += std::int64_t(minutes) * 60'000; }
    std::shared_ptr<SetClock> clock = std::make_shared<SetClock>();
};

}  // namespace

TEST_F(AdCampaignTest, EachAdExtendsTheBuffUpToItsCeilingFromNow) {
    EXPECT_FALSE(player->IsInAdCampaignDoubleBuff(0));
    std::vector<std::int64_t> left;
    for (int ad = 0; ad < 5; ++ad) {
        player->WatchAdCampaignAd(0);
        left.push_back(MinutesLeft(0));
    }
    EXPECT_EQ(left, (std::vector<std::int64_t>{30, 60, 90, 120, 120}));
    EXPECT_TRUE(player->IsInAdCampaignDoubleBuff(0));
    EXPECT_FALSE(player->IsInAdCampaignDoubleBuff(1));  // each mode has its own buff
    Minutes(100);
    player->WatchAdCampaignAd(0);  // 20 left + 30
    EXPECT_EQ(MinutesLeft(0), 50);
    Minutes(51);
    EXPECT_FALSE(player->IsInAdCampaignDoubleBuff(0));
    player->WatchAdCampaignAd(0);  // expired: exactly 30 from now
    EXPECT_EQ(MinutesLeft(0), 30);
    EXPECT_EQ(player->GetWatchAdCount(0), 7);
}

TEST_F(AdCampaignTest, TheDailyRewardNeedsTheDaysAdsAndTheDayStartsAtLocalMidnight) {
    player->WatchAdCampaignAd(0);
    player->WatchAdCampaignAd(0);
    player->ClaimWatchAdReward(0);  // 2 of 3: only logged
    EXPECT_EQ(Record().diamond, 0);
    EXPECT_FALSE(player->IsWatchAdRewardClaimed(0));
    player->WatchAdCampaignAd(0);
    player->ClaimWatchAdReward(0);
    EXPECT_EQ(Record().diamond, 5);
    EXPECT_TRUE(player->IsWatchAdRewardClaimed(0));
    EXPECT_EQ(player->GetWatchAdCount(1), 0);
    player->WatchAdCampaignAd(1);
    EXPECT_EQ(player->GetWatchAdCount(1), 1);

    // 09:00 local; at 23:59 the day is still the 15th, two minutes later a new day counts from 0.
    EXPECT_EQ(PlayerTime::TodayKey(), "2027-01-15");
    Minutes(14 * 60 + 59);
    EXPECT_EQ(player->GetWatchAdCount(0), 3);
    Minutes(2);
    EXPECT_EQ(PlayerTime::TodayKey(), "2027-01-16");
    EXPECT_EQ(player->GetWatchAdCount(0), 0);
    EXPECT_FALSE(player->IsWatchAdRewardClaimed(0));
    EXPECT_EQ(Record().userAdCampaignWatchAdCount.size(), 1u);  // nothing written for the new day yet
    ASSERT_TRUE(Record().userAdCampaignWatchAdCount.contains("2027-01-15"));
    EXPECT_EQ(*Record().userAdCampaignWatchAdCount.at("2027-01-15").Get(0), (std::pair{3, true}));

    // The day is local: at 00:00 UTC on the 16th, UTC-10 is still the 15th and UTC+8 the 16th.
    clock->ms = 1'800'000'000'000 + 16 * 3'600'000;  // 2027-01-16 00:00 UTC
    clock->offset = -10 * 3600;
    EXPECT_EQ(PlayerTime::TodayKey(), "2027-01-15");
    clock->offset = 8 * 3600;
    EXPECT_EQ(PlayerTime::TodayKey(), "2027-01-16");
}

TEST_F(AdCampaignTest, ACampaignRewardAndThePatternsKeys) {
    EXPECT_EQ(player->GetAdCampainAdId(0), "camp_main");
    EXPECT_EQ(player->GetAdCampainRewardConfig(1), "1_6_9");
    EXPECT_EQ(player->GetAdCampainAdId(7), "");
    EXPECT_EQ(player->GetAdCampainRewardConfig(7), "");
    EXPECT_EQ(player->GetClaimNeedWatchAdCount(), 3);
    // Recording the claim keeps the day's count.
    player->AddWatchAdCount(2);
    player->RecordWatchAdRewawrdClaimed(2);
    EXPECT_EQ(player->GetWatchAdCount(2), 1);
    EXPECT_TRUE(player->IsWatchAdRewardClaimed(2));
}
