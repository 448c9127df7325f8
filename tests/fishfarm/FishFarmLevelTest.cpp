// The fish farm's level entry and the feeding assignment: the slots it fills, the group weights,
// and which cell a free feeding cat is sent to.
#include "fishfarm/FishFarmLevel.h"

#include <climits>
#include <limits>

#include "fishfarm/FishFarmWorld.h"

using namespace Varnok;

namespace {

class FishFarmLevelTest : public fishfarm_kit::FishFarmWorld {
protected:
    void SetUp() override {
        FishFarmWorld::SetUp();
        FishFarmLevel::Install();
    }
    void TearDown() override {
        // The game's parts, registered once when the program started, for the tests after this one.
        LevelControl::Parts() = partsBefore_;
        FishFarmWorld::TearDown();
    }
    LevelParts partsBefore_ = LevelControl::Parts();
    EntityCatFisher& Feeder(int index) { return ShowFeeder(CellPoint(map->GetMinGridPosition(1)), index); }
};

}  // namespace

TEST_F(FishFarmLevelTest, InstallFillsTheFishFarmSlotsOfTheLevel) {
    const LevelParts& parts = LevelControl::Parts();
    EXPECT_TRUE(parts.initFishpondWarehouse && parts.initFish && parts.initFishingCat && parts.initFeedCat);
    EXPECT_TRUE(parts.checkFeedFish && parts.createFishingCat && parts.createFisherCat);
    EXPECT_TRUE(parts.createFishpondWarehouse && parts.onOpenFishPond);
}

TEST_F(FishFarmLevelTest, GroupWeightsRiseWithRoomAndSkipGroupsWithThreeBusyCats) {
    // Two slots of group 3 emptied on a fresh pond: rowMax 8, weights 3, 1, 5, 1, 3, 1.
    auto weights = FishFarmLevel::GroupWeights({6, 8, 4, 8, 6, 8}, {}, 1.0f);
    EXPECT_EQ(weights, (std::vector<std::pair<int, int>>{{1, 3}, {2, 4}, {3, 9}, {4, 10}, {5, 13}, {6, 14}}));
    weights = FishFarmLevel::GroupWeights({6, 8, 4, 8, 6, 8}, {0, 0, 3, 2, 0, 0}, 2.0f);
    EXPECT_EQ(weights, (std::vector<std::pair<int, int>>{{1, 9}, {2, 10}, {4, 11}, {5, 20}, {6, 21}}));
    EXPECT_TRUE(FishFarmLevel::GroupWeights({}, {3, 3, 3, 3, 3, 3}, 1.0f).empty());

    EXPECT_EQ(FishFarmLevel::ToWeight(2.9f), 2);
    EXPECT_EQ(FishFarmLevel::ToWeight(-2.9f), -2);
    EXPECT_EQ(FishFarmLevel::ToWeight(std::numeric_limits<float>::infinity()), INT_MIN);
    EXPECT_EQ(FishFarmLevel::ToWeight(3e9f), INT_MIN);
}

TEST_F(FishFarmLevelTest, AFreshStageGivesNoJobAndTheCatsStayOnPatrol) {
    for (int pond = 1; pond <= 5; ++pond) ShowPond(pond);
    EntityCatFisher& a = Feeder(1);
    EntityCatFisher& b = Feeder(2);
    level->CheckFeedFish();
    EXPECT_TRUE(a.isPatrol);
    EXPECT_TRUE(b.isPatrol);
}

TEST_F(FishFarmLevelTest, TheOnlyCellWithRoomGetsTwoFreeCatsAndNeverAThird) {
    ShowPond(1);
    ShowPond(2);
    EntityFish& cell = *dynamic_cast<EntityFish*>(level->entityFishes[1][3][1].Get());
    cell.Cell()->RemoveFish(0);
    cell.Cell()->RemoveFish(1);
    EntityCatFisher& a = Feeder(1);
    EntityCatFisher& b = Feeder(2);
    EntityCatFisher& c = Feeder(3);
    // The group is drawn by weight; the other groups are full and give no job when drawn.
    for (int tries = 0; tries < 200 && a.isPatrol; ++tries) level->CheckFeedFish();
    ASSERT_FALSE(a.isPatrol);
    EXPECT_EQ(a.feedEntityFish.Get(), &cell);
    ASSERT_GE(cell.feeCat.size(), 1u);
    EXPECT_EQ(cell.feeCat[0].Get(), &a) << "the first free cat in the list";
    EXPECT_TRUE(cell.isBeFeed);
    for (int tries = 0; tries < 200 && b.isPatrol; ++tries) level->CheckFeedFish();
    EXPECT_EQ(b.feedEntityFish.Get(), &cell) << "a cell with room takes a second feeder";
    for (int tries = 0; tries < 200; ++tries) level->CheckFeedFish();
    EXPECT_TRUE(c.isPatrol) << "never a third";
    EXPECT_EQ(cell.feeCat.size(), 2u);
}

TEST_F(FishFarmLevelTest, AFullPondIsPassedOverForTheEmptierOne) {
    ShowPond(1);
    ShowPond(2);
    for (auto& [group, cells] : Stage().fishpondFishes.at(2))
        for (auto& cell : cells) cell->RemoveFish(1);  // pond 2 holds 21 fish, pond 1 holds 42
    EntityCatFisher& cat = Feeder(1);
    for (int tries = 0; tries < 50 && cat.isPatrol; ++tries) level->CheckFeedFish();
    ASSERT_FALSE(cat.isPatrol);
    EXPECT_EQ(cat.feedEntityFish->FishpondId(), 2);
}
