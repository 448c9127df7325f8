// The table modules on small hand-made tables: empty tables, id order, groups that no row names,
// and joins that find no row.

#include <gtest/gtest.h>
#include <unistd.h>

#include "config/FrameworkData.h"
#include "config/HandMadeTables.h"
#include "config/ProductionData.h"
#include "engine/core/Files.h"
#include "framework/DataServices.h"

using namespace Varnok;
namespace fs = std::filesystem;

namespace {

// Bakes tiny tables on the spot and checks what the table modules answer at their edges. A test
// writes its tables into the fixture's folder first, then builds data services over that folder,
// then loads the modules, since the load can only find tables already written. A load that raises
// makes Load return false and leaves its message in error, which the tests either print or
// compare. The services are locals of the test, so they are gone before TearDown removes the
// folder.
class TableModuleEdgesTest : public test::HandMadeTables {};

// The cells of a Level row after its id. It opens with the tab that ends the id cell, so a label,
// a tab and an id put in front of it make a whole row.
const std::string kLevelRow = "\t\tname\t100\t1.0\t1.0\t0\t0\t1.0\t0\t0\t0\t0\n";

}  // namespace

TEST_F(TableModuleEdgesTest, AnEmptyTableGivesEmptyListsAndNoRows) {
    Table("Level", "");
    Table("Stage", "");
    Table("Vehicle", "");
    test::DataServices services(folder);
    // The extra parentheses keep the macro from splitting its argument at the commas between the
    // template arguments.
    ASSERT_TRUE((Load<DataLevel, DataStageTable, DataVehicle>(services))) << error;
    const auto& levels = services.data->Get<DataLevel>();
    EXPECT_EQ(levels.MaxLevel(), 0);
    EXPECT_TRUE(levels.GetAllLevelData().empty());
    EXPECT_TRUE(levels.getAllLevelIds().empty());
    // An id without a row gives null and does not raise, so callers must test the pointer.
    EXPECT_EQ(levels.GetLevelData(1), nullptr);
    EXPECT_EQ(services.data->Get<DataStageTable>().MaxStageId(), 0);
    EXPECT_TRUE(services.data->Get<DataVehicle>().GetAllVehicleData().empty());
}

TEST_F(TableModuleEdgesTest, IdsKeepFileOrderAndTheLargestIsTheMaxLevel) {
    // The larger id comes first, so a maximum taken from the last row would give 2 and a sorted id
    // list would give 2, 5.
    Table("Level", "five\t5" + kLevelRow + "two\t2" + kLevelRow);
    // Ids 1, 2 and 4 leave a gap, which makes the row count and the largest id differ.
    Table("Stage",
          "a\t1\tn\t\td\t1\t0\t0\t1_2_3\t0\t0\t0\t1\ti\tb\n"
          "b\t2\tn\t\td\t1\t0\t0\t1_2_3\t0\t0\t0\t1\ti\tb\n"
          "c\t4\tn\t\td\t1\t0\t0\t1_2_3\t0\t0\t0\t1\ti\tb\n");
    // The pickup cell 3|7 splits into two pieces, and the stock cell after it is left empty.
    Table("Vehicle", "car\t1001\tv\t-1\t5\t100\t1.5\t8\t4\t2\t0\t10\t1150\t1\t0\t3|7\t\ti\ta\tc\n");
    test::DataServices services(folder);
    ASSERT_TRUE((Load<DataLevel, DataStageTable, DataVehicle>(services))) << error;
    const auto& levels = services.data->Get<DataLevel>();
    EXPECT_EQ(levels.MaxLevel(), 5);
    EXPECT_EQ(levels.getAllLevelIds(), (std::vector<int>{5, 2}));
    EXPECT_EQ(levels.GetAllLevelData().front()->Id(), 5);
    EXPECT_EQ(services.data->Get<DataStageTable>().MaxStageId(), 3);  // the row count, not the largest id

    const auto* car = services.data->Get<DataVehicle>().GetVehicleData(1001);
    ASSERT_TRUE(car);
    EXPECT_EQ(car->PickupStorageByIndex(1), "7");
    EXPECT_EQ(car->PickupStorageByIndex(2), "");
    EXPECT_EQ(car->StockStorage(), (std::vector<std::string>{""}));  // an empty text is one empty piece
    // An empty piece and an index past the end both read as empty text, so the result alone does
    // not tell them apart.
    EXPECT_EQ(car->StockStorageByIndex(0), "");
}

TEST_F(TableModuleEdgesTest, OnlyNamedGroupsAreCreatedAndShared) {
    Table("AssetsPath", "a\t1\t\tforms/A\t\nb\t2\t\tforms/B\t\n");
    Table("UIForm", "A\t101\t\tA\t2\t1\tFalse\tFalse\nB\t102\t\tB\t2\t2\tTrue\tFalse\n");
    // Both forms name group 2. Group 3 has a good row, but no form leads to it.
    Table("UIGroup", "g\t2\t\tMain\t20\nh\t3\t\tUnused\t30\n");
    test::DataServices services(folder);
    ASSERT_TRUE((Load<DataAssetsPath, DataUI>(services))) << error;
    const auto& ui = services.data->Get<DataUI>();
    ASSERT_EQ(ui.GetAllUIGroupData().size(), 1u);
    // Compares addresses: the two forms must hold one group object, not equal copies.
    EXPECT_EQ(&ui.GetUIData(101)->Group(), &ui.GetUIData(102)->Group());
    EXPECT_EQ(ui.GetUIGroupData(3), nullptr);
    EXPECT_EQ(ui.GetUIData(102)->AssetPath(), "forms/B");
    EXPECT_TRUE(ui.GetUIData(102)->Row().AllowMultiInstance);
}

TEST_F(TableModuleEdgesTest, AJoinWithoutItsRowStopsTheLoad) {
    Table("AssetsPath", "a\t1\t\tsounds/a\t\n");
    // Sound 7 names group 3, while the SoundGroup table below has only group 1.
    Table("Sound", "s\t7\t\ts\t1\t3\t1\n");
    Table("SoundGroup", "g\t1\t\tSFX\t4\tFalse\tFalse\t1.0\n");
    Table("SoundPlayParam", "p\t1\t\t0\tFalse\tFalse\t0\t1\t0\t1\t0\t0\t100\t1\n");
    Table("UIForm", "A\t101\t\tA\t1\t9\tFalse\tFalse\n");
    Table("UIGroup", "g\t1\t\tMain\t20\n");
    {
        // The scope ends these services before the next ones are made, so the second load starts
        // with modules of its own.
        test::DataServices services(folder);
        EXPECT_FALSE((Load<DataAssetsPath, DataSound>(services)));
        EXPECT_EQ(error, "Can not find SoundGroup id :3");
    }
    test::DataServices services(folder);
    EXPECT_FALSE((Load<DataAssetsPath, DataUI>(services)));
    // The second failure has overwritten the first message. Form 101 finds its group 1, but asset
    // 9 has no row.
    EXPECT_EQ(error, "Can not find assetId 9 from data table AssetsPath");
}
