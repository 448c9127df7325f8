// The order tables: the skip price by seconds left, with the no-ads cap, and the reward row by
// fill percentage.

#include "config/OrderData.h"

#include "player/HandTables.h"

using namespace Varnok;

namespace {

class OrderDataTest : public test::HandTables {
protected:
    void SetUp() override {
        HandTables::SetUp();
        // Rows out of time order, to show the lookup goes by time and not by row.
        Table("OrderGem", test::Row("", 1, 300, 3) + test::Row("", 2, 60, 1) + test::Row("", 3, 900, 6));
        Table("OrderReward", test::Row("", 1, 1, 30, 10, 4, 5) + test::Row("", 2, 31, 70, 20, 8, 9) +
                                 test::Row("", 3, 60, 100, 30, 12, 13));
        Load<DataOrder>();
        Module<DataOrder>().SetNoAdsSource([this] { return noAds; });
    }
    int Priced(int seconds) { return Module<DataOrder>().GetOrderGamDataByRemainTime(seconds)->RemainTime(); }
    int RewardRow(int percent) { return Module<DataOrder>().GetOrderRewardDataByOrderRange(percent).Id(); }
    bool noAds = false;
};

}  // namespace

TEST_F(OrderDataTest, ASkipIsPricedByTheFirstRowThatCoversTheSecondsLeft) {
    EXPECT_EQ(Priced(1), 60);
    EXPECT_EQ(Priced(60), 60);
    EXPECT_EQ(Priced(61), 300);
    EXPECT_EQ(Priced(5000), 900);
    EXPECT_EQ(Module<DataOrder>().GetOrderGamDataByRemainTime(5000)->Gem(), 6);
    noAds = true;  // a long wait costs no more than 36 seconds
    EXPECT_EQ(Priced(5000), 60);
    EXPECT_EQ(Priced(20), 60);
}

TEST_F(OrderDataTest, TheRewardRowIsTheFirstWhoseRangeHoldsThePercentage) {
    EXPECT_EQ(RewardRow(1), 1);
    EXPECT_EQ(RewardRow(30), 1);
    EXPECT_EQ(RewardRow(31), 2);
    EXPECT_EQ(RewardRow(65), 2);  // rows 2 and 3 both hold it: the earlier wins
    EXPECT_EQ(RewardRow(100), 3);
    const auto& row = Module<DataOrder>().GetOrderRewardDataByOrderRange(100);
    EXPECT_EQ(row.RewardBiz(), 30);
    EXPECT_EQ(row.RewardNail(), 12);
    EXPECT_EQ(row.RewardPaint(), 13);
    try {
        RewardRow(0);
        ADD_FAILURE() << "0 is outside the range";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "orderRange is rangeIn (0, 100], param orderRange = 0");
    }
    EXPECT_THROW(RewardRow(101), std::out_of_range);
}

TEST_F(OrderDataTest, APercentageThatNoRowHoldsRaises) {
    Table("OrderReward", test::Row("", 1, 1, 30, 10, 4, 5));
    Load<DataOrder>();
    try {
        RewardRow(50);
        ADD_FAILURE() << "no row holds 50";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "can not find orderRewardData, param orderRange = 50");
    }
}
