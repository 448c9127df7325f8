// The fish-farm table modules: lookups on the game's tables and on small hand-made ones, the
// red points of hiring, training and buying ponds, and the error of a missing table.

#include "config/FishFarmData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/DataModules.h"
#include "config/HandMadeTables.h"
#include "config/ProductionData.h"
#include "engine/core/Files.h"
#include "framework/DataServices.h"

using namespace Varnok;
namespace fs = std::filesystem;

namespace {

class FishFarmDataTest : public test::HandMadeTables {
protected:
    void TearDown() override {
        FishFarmStanding::Current() = {};
        HandMadeTables::TearDown();
    }
    // A standing of `coins`, the cat counts and levels, and the open state of ponds 1-3 (-1: no record).
    void Stand(int coins, int fishing, int feeding, int fishingLevel, int feedingLevel, std::array<int, 3> ponds = {}) {
        FishFarmStanding& s = FishFarmStanding::Current();
        s.coins = [coins] { return engine::BigInt(coins); };
        s.fishingCatAmount = [fishing] { return fishing; };
        s.feedCatAmount = [feeding] { return feeding; };
        s.fishingCatLevel = [fishingLevel] { return fishingLevel; };
        s.feedCatLevel = [feedingLevel] { return feedingLevel; };
        s.pondOpen = [ponds](int id) -> std::optional<bool> {
            if (id < 1 || id > 3 || ponds[std::size_t(id - 1)] < 0) return std::nullopt;
            return ponds[std::size_t(id - 1)] == 1;
        };
    }
};

}  // namespace

TEST_F(FishFarmDataTest, TheGameTablesAnswerKindsGradesLevelsAndPondStorages) {
    test::DataServices services{test::BakedData()};
    test::AddGameConfig(services.config);
    ASSERT_TRUE(services.data->Start(DataModuleOrder()));
    ASSERT_TRUE(services.PreloadAndLoad());
    const auto& fish = services.data->Get<DataFish>();
    ASSERT_EQ(fish.GetAllData().size(), 21u);
    EXPECT_EQ(fish.GetFishData(1)->Grade(), -1);
    EXPECT_EQ(fish.GetFishData(1)->MaterialIcon().size(), 5u);
    EXPECT_EQ(fish.GetFishData(1)->MaterialIconByIndex(0), "icon_icefish_01");
    ASSERT_NE(fish.GetFishDatas(-1), nullptr);
    EXPECT_EQ(fish.GetFishDatas(-1)->front()->Id(), 1);
    EXPECT_EQ(fish.GetFishDatas(99), nullptr);  // null, not an empty list
    EXPECT_EQ(fish.GetFishData(22), nullptr);
    EXPECT_FALSE(fish.IsRedPoint());

    EXPECT_EQ(services.data->Get<DataFishcatUpgrade>().MaxLevel(), 60);
    for (int pond = 1; pond <= 5; ++pond) EXPECT_EQ(DataFishpond::GetStorageId(pond), pond);
    EXPECT_EQ(DataFishpond::GetStorageId(6), 0);

    const auto& cards = services.data->Get<DataFishUpgrade>();
    int top = cards.GetMaxLevel(1);
    ASSERT_GT(top, 1);
    const FishUpgradeData* last = cards.GetFishUpgradeData(1, top);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->FishId(), 1);
    EXPECT_EQ(last->Level(), top);
    EXPECT_EQ(cards.GetFishUpgradeData(last->Id()), last);
    EXPECT_EQ(cards.GetFishUpgradeData(1, top + 1), nullptr);
    EXPECT_EQ(cards.GetFishUpgradeData(99, 1), nullptr);
    EXPECT_EQ(cards.GetMaxLevel(99), 0);
}

TEST_F(FishFarmDataTest, MaterialIconsKeepEmptyEntriesAndAnswerEmptyOutOfRange) {
    Table("Fish", "a\t1\t0\tn\ti\tice||cut\tswim\t0\t1000\t100\t100\ts\tt\td\t0\t0\n");
    test::DataServices services(folder);
    ASSERT_TRUE(Load<DataFish>(services)) << error;
    const FishData* fish = services.data->Get<DataFish>().GetFishData(1);
    ASSERT_NE(fish, nullptr);
    ASSERT_EQ(fish->MaterialIcon().size(), 3u);
    EXPECT_EQ(fish->MaterialIconByIndex(0), "ice");
    EXPECT_EQ(fish->MaterialIconByIndex(1), "");
    EXPECT_EQ(fish->MaterialIconByIndex(2), "cut");
    EXPECT_EQ(fish->MaterialIconByIndex(3), "");
    EXPECT_EQ(fish->MaterialIconByIndex(-1), "");
}

TEST_F(FishFarmDataTest, AMissingTableRaisesTheErrorNamingIt) {
    test::DataServices services(folder);
    services.data->Manager().AddData<DataFishpond>();
    // Loaded without a preload, so the table service has no Fishpond table.
    try {
        services.data->LoadAllData();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Can not get data table Fishpond");
    }
}

TEST_F(FishFarmDataTest, HiringAndTrainingLightWhenTheNextPriceIsAtMostTheCoins) {
    std::string hire, train;
    for (int n = 1; n <= 10; ++n) hire += "h\t" + std::to_string(n) + "\t" + std::to_string(100 * n) + "\t50\n";
    for (int n = 1; n <= 3; ++n) train += "u\t" + std::to_string(n) + "\t300\t6000\t10\t400\t5\n";
    Table("FishcatHire", hire);
    Table("FishcatUpgrade", train);
    test::DataServices services(folder);
    ASSERT_TRUE((Load<DataFishcatHire, DataFishcatUpgrade>(services))) << error;
    const auto& hiring = services.data->Get<DataFishcatHire>();
    const auto& training = services.data->Get<DataFishcatUpgrade>();
    EXPECT_EQ(hiring.MaxAmount(), 10);

    struct Case {
        int coins, fishing, feeding, fishingLevel, feedingLevel;
        bool hire, train;
    } cases[] = {
        {200, 1, 10, 3, 3, true, false},   // the second catching cat costs exactly 200
        {199, 1, 10, 1, 3, false, false},  // one coin short; training costs 300
        {60, 10, 10, 3, 3, false, false},  // both kinds at the most, both levels at the top
        {50, 10, 3, 3, 3, true, false},    // catching cats full: only the feeding hire counts
        {400, 10, 10, 3, 1, false, true},  // feeding cats train for 400
        {399, 10, 10, 3, 1, false, false},
        {300, 10, 10, 2, 3, false, true},  // catching cats below the top level train for 300
    };
    for (const Case& c : cases) {
        Stand(c.coins, c.fishing, c.feeding, c.fishingLevel, c.feedingLevel);
        EXPECT_EQ(hiring.IsRedPoint(), c.hire) << c.coins << " " << c.fishing << " " << c.feeding;
        EXPECT_EQ(training.IsRedPoint(), c.train) << c.coins << " " << c.fishingLevel << " " << c.feedingLevel;
    }
}

TEST_F(FishFarmDataTest, TheBuyRedPointLooksAtTheFirstClosedPondWhosePondBeforeIsOpen) {
    Table("Fishpond", "a\t1\t42\t-1\t0\td1\nb\t2\t42\t1\t500\td2\nc\t3\t42\t2\t900\td3\n");
    test::DataServices services(folder);
    ASSERT_TRUE(Load<DataFishpond>(services)) << error;
    const auto& ponds = services.data->Get<DataFishpond>();
    struct Case {
        int coins;
        std::array<int, 3> open;
        bool lit;
    } cases[] = {
        {500, {1, 0, 0}, true},      // pond 2 costs exactly what there is
        {499, {1, 0, 0}, false},     // pond 2 decides: pond 3 is never looked at
        {900, {1, 1, 0}, true},      // pond 3 next
        {10000, {1, 1, 1}, false},   // all open; the first pond (NeedFishpond -1) never lights
        {10000, {1, -1, 0}, false},  // pond 2 has no record, so pond 3 waits too
        {10000, {0, 0, 0}, false},   // pond 1 closed: nothing can be bought
    };
    for (const Case& c : cases) {
        Stand(c.coins, 0, 0, 1, 1, c.open);
        EXPECT_EQ(ponds.IsRedPoint(), c.lit) << c.coins << " " << c.open[0] << c.open[1] << c.open[2];
    }
}
