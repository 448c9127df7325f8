// The read-only table modules over the game's baked tables, loaded in the game's module order.

#include <gtest/gtest.h>

#include "app/DataModules.h"
#include "config/FrameworkData.h"
#include "config/ManagerData.h"
#include "config/ProductionData.h"
#include "framework/DataServices.h"

using namespace Varnok;

namespace {

// Checks the read-only modules against the game's real baked tables, so the expected numbers are
// rows of those tables and an edit to the data can fail a test here. SetUp adds the game's
// configuration, starts the modules in the game's order and then loads them; the tests reach them
// through GameEntry::Data(). gtest builds a new fixture for each test, so an unload or a level
// source set in one test is not carried by the services of the next. The last test stands outside
// the fixture, because it needs a load without a preload.
class TableModulesTest : public ::testing::Test {
protected:
    // The modules must be started before the load, which works on the started ones. A failed
    // assertion here makes gtest skip the test body, so no lookup runs on modules that are half
    // loaded.
    void SetUp() override {
        test::AddGameConfig(services.config);
        ASSERT_TRUE(services.data->Start(DataModuleOrder()));
        ASSERT_TRUE(services.PreloadAndLoad());
    }
    // Hands out the module as const. A test that has to change a module, such as giving it a level
    // source, asks GameEntry::Data() itself.
    template <class T>
    const T& Module() {
        return GameEntry::Data()->Get<T>();
    }
    test::DataServices services{test::BakedData()};
};

}  // namespace

TEST_F(TableModulesTest, ProductionLookupsByIdLevelAndStage) {
    const auto& machines = Module<DataMachine>();
    const auto* scraper = machines.GetMachineData(101);
    ASSERT_TRUE(scraper);
    EXPECT_EQ(scraper->Row().Name, "machine_name_101");
    EXPECT_EQ(scraper->MachineIcon(),
              (std::vector<std::string>{"machine_debarker_1", "machine_debarker_2", "machine_debarker_3"}));
    EXPECT_EQ(machines.GetMachineData(99), nullptr);
    auto ids = machines.getAllMachineIds();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), 101);
    // The id list and the record list must cover the same machines.
    EXPECT_EQ(machines.GetAllMachineData().size(), ids.size());

    const auto& levels = Module<DataLevel>();
    EXPECT_EQ(levels.MaxLevel(), 30);
    ASSERT_TRUE(levels.GetLevelData(30));
    EXPECT_EQ(levels.GetLevelData(30)->Row().Exp, 90000);
    // Level 30 is the last row; one past it gives null and is not clamped to the top level.
    EXPECT_EQ(levels.GetLevelData(31), nullptr);

    const auto& stages = Module<DataStageTable>();
    // MaxStageId is the row count. It equals the last id here only because the ids run from 1 to 8
    // without a gap.
    EXPECT_EQ(stages.MaxStageId(), 8);
    EXPECT_EQ(stages.GetAllData(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(stages.GetStageTableData(1)->Row().SceneId, 1);

    // Stage and machine together form the key: stage 1 exists, yet with machine 99 the lookup
    // gives null.
    const auto* evolve = Module<DataMachineManagerStage>().GetByStageAndMachine(1, 102);
    ASSERT_TRUE(evolve);
    EXPECT_EQ(evolve->Row().NeedManagerLevel, (std::vector<int>{1, 3}));
    EXPECT_EQ(Module<DataMachineManagerStage>().GetByStageAndMachine(1, 99), nullptr);

    // Level 30 has no multiple of its own. The answer is the list of rows passed on the way there,
    // not just the nearest one.
    auto multiples = Module<DataMachineMultiple>().GetUpToLevel(101, 30);
    ASSERT_EQ(multiples.size(), 2u);  // the rows of levels 10 and 25
    EXPECT_EQ(multiples[1]->Row().Level, 25);

    EXPECT_EQ(Module<DataStorage>().getAllStorageIds().size(), 32u);
    const auto* car = Module<DataVehicle>().GetVehicleData(1001);
    ASSERT_TRUE(car);
    EXPECT_EQ(car->PickupStorageByIndex(4), "5");
    // An index past the end or below zero gives empty text instead of raising.
    EXPECT_EQ(car->PickupStorageByIndex(5), "");
    EXPECT_EQ(car->PickupStorageByIndex(-1), "");
    EXPECT_EQ(car->StockStorage(), (std::vector<std::string>{"6"}));  // the ship unloads at the quay
    const auto* quayCar = Module<DataVehicle>().GetVehicleData(1002);
    ASSERT_TRUE(quayCar);
    EXPECT_EQ(quayCar->StockStorage(), (std::vector<std::string>{"7", "9"}));
}

TEST_F(TableModulesTest, FunctionsOpenAtTheirPlayerLevel) {
    // Taken without const, because SetPlayerLevelSource below changes the module.
    auto& unlocks = GameEntry::Data()->Get<DataUnlockFuntion>();
    const auto* order = unlocks.GetUnlockFuntionData(3);
    ASSERT_TRUE(order);
    // The unlock value is used as a player level below, so the row's unlock type is pinned first;
    // a row of another type would make those checks meaningless.
    ASSERT_EQ(order->Row().UnlockType, 1);
    int level = order->Row().UnlockValue;
    // The limit is inclusive: one level short is closed, the level itself is open.
    EXPECT_FALSE(unlocks.FunctionIsOpen(3, level - 1));
    EXPECT_TRUE(unlocks.FunctionIsOpen(3, level));
    EXPECT_FALSE(unlocks.FunctionIsOpen(999, 1000));  // no row: never open
    EXPECT_FALSE(unlocks.FunctionIsOpen(3));          // before the player's level is known
    // Without a level argument the module asks this source. The lambda copies level, so it does
    // not depend on the local variable staying alive.
    unlocks.SetPlayerLevelSource([level] { return level; });
    EXPECT_TRUE(unlocks.FunctionIsOpen(3));
}

TEST_F(TableModulesTest, FrameworkRecordsShareTheirGroups) {
    const auto& ui = Module<DataUI>();
    const auto* main = ui.GetUIData(101);
    ASSERT_TRUE(main);
    EXPECT_FALSE(main->AssetPath().empty());
    EXPECT_EQ(main->Group().Row().Name, "Main");
    const auto* agreement = ui.GetUIData(102);
    const auto* setting = ui.GetUIData(103);
    ASSERT_TRUE(agreement && setting);
    auto groups = ui.GetAllUIGroupData();
    // Compares addresses, so a form that held its own copy of a group would fail even with equal
    // cells.
    for (const auto* form : ui.GetAllUIData())
        EXPECT_EQ(&form->Group(), ui.GetUIGroupData(form->Row().UIGroupId)) << form->Id();
    // An upper bound rather than an exact count, since a group is created only when some form
    // names it.
    EXPECT_LE(groups.size(), 7u);
    EXPECT_EQ(ui.GetUIData(1), nullptr);

    const auto& sound = Module<DataSound>();
    ASSERT_TRUE(sound.GetSoundDataBySoundId(101));
    // Both ways to the group must end at the same object.
    EXPECT_EQ(sound.GetSoundGroupDataBySoundId(101), &sound.GetSoundDataBySoundId(101)->GetSoundGroupData());
    EXPECT_EQ(sound.GetSoundGroupDataBySoundId(9999), nullptr);
    EXPECT_EQ(sound.GetSoundPlayParamDataBySoundId(9999), nullptr);

    const auto* scene = Module<DataScene>().GetSceneData(1);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->Procedure(), "ProcedureLevel");
    EXPECT_EQ(scene->AssetPath(), Module<DataAssetsPath>().GetAssetsPathByAssetsId(scene->Row().AssetId));
    // The path lookup raises for an unknown id, unlike the record lookups, which give null. FAIL
    // leaves the test if nothing is raised.
    try {
        Module<DataAssetsPath>().GetAssetsPathByAssetsId(-5);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Can not find assetId -5 from data table AssetsPath");
    }

    // Items and entities reach their pool settings through their group, so a group without them
    // would show up here under the id of its member.
    for (const auto* item : Module<DataItem>().GetAllItemData()) EXPECT_TRUE(item->Group().PoolParam()) << item->Id();
    for (const auto* entity : Module<DataEntity>().GetAllEntityData())
        EXPECT_TRUE(entity->Group().PoolParam()) << entity->Id();
}

TEST_F(TableModulesTest, ManagerCardsByCatalogueAndLevel) {
    const auto& cards = Module<DataManagerCard>();
    const auto& catalogue = cards.GetManagerCardDatasByCatalogType(cards.GetManagerCardData(1)->Row().CatalogType);
    EXPECT_EQ(catalogue.front(), cards.GetManagerCardData(1));
    // This lookup returns a reference to a list, so it has no null to give and raises for an
    // unknown catalogue.
    EXPECT_THROW(cards.GetManagerCardDatasByCatalogType(-77), std::out_of_range);
    const auto* first = Module<DataManagerUpgrade>().GetByManagerAndLevel(1, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Row().NeedCard, 1);
    EXPECT_EQ(Module<DataManagerUpgrade>().GetByManagerAndLevel(1, 999), nullptr);
    // Each card needs upgrade rows of its own, and the one returned as its top level must be the
    // row with a NeedCard of 9999.
    for (const auto* card : cards.GetAllManagerCardData()) {
        const auto* last = Module<DataManagerUpgrade>().GetTopLevelData(card->Id());
        ASSERT_TRUE(last) << card->Id();
        EXPECT_EQ(last->Row().NeedCard, 9999) << card->Id();
    }
    EXPECT_EQ(Module<DataManagerUpgrade>().GetTopLevelData(-3), nullptr);
    // The parser raises on malformed text, so this loop checks the skill cell of each real card.
    for (const auto* card : cards.GetAllManagerCardData())
        EXPECT_NO_THROW(ManagerCardData::ParseSkillEffects(card->Row().SkillType)) << card->Id();
    // Row 1, the column of card 12.
    EXPECT_EQ(Module<DataManagerAuto>().GetDataManagerAutoData(1)->LevelOfCard(12), 1);
    EXPECT_EQ(Module<DataManagerAuto>().GetDataManagerAutoData(99), nullptr);
}

TEST_F(TableModulesTest, UnloadReleasesTheTablesOfTheReleasingModules) {
    // The modules stay registered after the unload, so they can still be fetched; what differs is
    // whether their tables and records are gone.
    services.data->UnLoadAllData();
    EXPECT_EQ(DataBase::Table<DRStage>("Stage"), nullptr);
    EXPECT_EQ(Module<DataStageTable>().GetStageTableData(1), nullptr);
    EXPECT_NE(DataBase::Table<DRMachine>("Machine"), nullptr);  // kept until the process ends
    EXPECT_NE(Module<DataMachine>().GetMachineData(101), nullptr);
}

TEST(TableModules, AMissingTableStopsTheLoad) {
    test::DataServices services(std::filesystem::temp_directory_path());
    services.data->Manager().AddData<DataMachine>();
    // Loaded without a preload, so the table service has no Machine table.
    try {
        // Called directly, so the module's exception arrives here.
        services.data->LoadAllData();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Can not get data table Machine");
    }
}
