// The workshop's blueprints and what an order costs and pays under given skills, on hand-made tables.

#include "player/DataWorkshop.h"

#include <gtest/gtest.h>

#include "player/WorkshopFixture.h"

using namespace Varnok;

namespace {

class DataWorkshopTest : public test::WorkshopWorld {
protected:
    void SetUp() override {
        WorkshopWorld::SetUp();
        Start();
    }
};

RewardEntry Reward(EnumItemType type, int id, int count) {
    return {type, id, engine::BigInt(count)};
}

}  // namespace

TEST_F(DataWorkshopTest, LooksUpBlueprintsAndStepsAndSkipsMalformedExtraRewards) {
    const auto& workshop = Workshop();
    EXPECT_EQ(workshop.GetWorkshopOrderData(2).MaxStep(), 1);
    EXPECT_EQ(workshop.GetWorkshopStepData(1, 3).Id(), 3);
    EXPECT_EQ(workshop.GetWorkshopStepData(4).WorkshopId(), 2);
    auto all = workshop.GetWorkshopOrderDatas();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->Id(), 1);
    EXPECT_EQ(all[2]->Id(), 3);

    // "1_2" between two good parts is skipped, so the fish coins are extra reward 1.
    EXPECT_EQ(workshop.GetWorkshopOrderData(1).ExtraReward(),
              (std::vector<RewardEntry>{Reward(EnumItemType::Currency, 2, 5), Reward(EnumItemType::Currency, 3, 50)}));
    EXPECT_TRUE(workshop.GetWorkshopOrderData(2).ExtraReward().empty());
    EXPECT_EQ(ParseWorkshopRewards("|Box_4_2||3__7_1|x_1_1|1_1"),
              (std::vector<RewardEntry>{Reward(EnumItemType::Box, 4, 2), Reward(EnumItemType::Manager, 7, 1)}));

    auto message = [](auto&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(message([&] { workshop.GetWorkshopOrderData(-1); }), "do not have workshopOrderData, id = -1");
    EXPECT_EQ(message([&] { workshop.GetWorkshopStepData(1, 4); }),
              "do not have workshopStepData, workshopId = 1, step = 4");
    EXPECT_EQ(message([&] { workshop.GetWorkshopStepData(9); }), "do not have workshopStepData, id = 9");
}

TEST_F(DataWorkshopTest, MaterialsRoundHalvesToEvenAndTheLastStepTakesTheRest) {
    struct Case {
        float p36;
        int material;
        std::vector<int> steps;  // steps 1 to 3
        int total;
    };
    // Blueprint 1 needs 25 wood, 5 nails and 3 paint, its steps 8/8/8, 2/2/1 and 1/1/1.
    for (const auto& c : std::vector<Case>{
             {0, 0, {8, 8, 9}, 25},
             {0, 1, {2, 2, 1}, 5},
             {0, 2, {1, 1, 1}, 3},
             {50, 0, {4, 4, 4}, 12},  // 12.5 rounds to 12
             {50, 1, {1, 1, 0}, 2},   // 2.5 to 2, each 1.0 to 1, so the last step gets nothing
             {50, 2, {0, 0, 2}, 2},   // 1.5 to 2 and each 0.5 to 0: the last step takes both
         }) {
        WorkshopSkills skills;
        skills.p36 = c.p36;
        EXPECT_EQ(Workshop().GetRealNeedMaterialTotalCount(1, c.material, skills), c.total) << c.p36 << c.material;
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(Workshop().GetRealNeedMaterialCount(1, c.material, s, skills), c.steps[s - 1])
                << c.p36 << " material " << c.material << " step " << s;
    }
    WorkshopSkills none;
    EXPECT_EQ(Workshop().GetRealNeedMaterialCount(2, 0, 1, none), 4);  // one step: the whole total
    EXPECT_EQ(Workshop().GetRealNeedMaterialTotalCount(1, 3, none), 0);
}

TEST_F(DataWorkshopTest, CookingTimesDivideTheWholeAndMultiplyTheSteps) {
    struct Case {
        float p21, a21;
        std::vector<int> steps;
        int total;
    };
    for (const auto& c : std::vector<Case>{
             {0, 1, {0, 0, 300}, 300},      // no skill 21: only the last step cooks
             {1, 1, {100, 100, 100}, 300},  // the table's times
             {0.5f, 2, {50, 50, 50}, 150},  // a faster chef halves both readings
             {2, 1, {200, 200, -100}, 300}  // the last step may go below zero
         }) {
        WorkshopSkills skills;
        skills.p21 = c.p21;
        skills.a21 = c.a21;
        EXPECT_EQ(Workshop().GetRealCookingTotalTime(1, skills), c.total);
        for (int s = 1; s <= 3; ++s) EXPECT_EQ(Workshop().GetRealCookingTime(1, s, skills), c.steps[s - 1]) << s;
    }
    WorkshopSkills none;
    EXPECT_EQ(Workshop().GetRealCookingTime(2, 1, none), 100);
}

TEST_F(DataWorkshopTest, RewardsMultiplyBeforeTheIntegerPartIsTaken) {
    WorkshopOrder order;
    order.configWorkshopOrderId = 1;
    order.revenueMinute = 1;
    order.extraRewardExist[0] = true;
    order.extraRewardExist[1] = false;
    WorkshopSkills skills;
    skills.p35 = 6;  // 6 percent more of both currencies

    // 1 minute of 10 coins is 10.6 with skill 35: 10 coins; cat coins 20 x 1.06 = 21.2.
    EXPECT_EQ(Workshop().GetRealOrderReward(order, 10, skills),
              (std::vector<RewardEntry>{Reward(EnumItemType::Currency, 1, 10), Reward(EnumItemType::Currency, 6, 21),
                                        Reward(EnumItemType::Currency, 2, 5)}));
    // A VIP order doubles inside the product: 21 coins, not 2 x 10.
    order.isVip = true;
    EXPECT_EQ(Workshop().GetRealOrderReward(order, 10, skills),
              (std::vector<RewardEntry>{Reward(EnumItemType::Currency, 1, 21), Reward(EnumItemType::Currency, 6, 42),
                                        Reward(EnumItemType::Currency, 2, 5)}));
    order.extraRewardExist[1] = true;
    skills.p20 = 50;
    skills.f18 = 1;
    skills.f21 = 0.5f;
    // Coins 10 x 1.06 x 2 x 1.5 = 31.8; cat coins 20 x 1.5 x 1.06 x 2 x 2 = 127.2.
    EXPECT_EQ(Workshop().GetRealOrderReward(order, 10, skills),
              (std::vector<RewardEntry>{Reward(EnumItemType::Currency, 1, 31), Reward(EnumItemType::Currency, 6, 127),
                                        Reward(EnumItemType::Currency, 2, 5), Reward(EnumItemType::Currency, 3, 50)}));
}
