// The purchases of the build rows and the machine panel on the game's tables.

#include "screens/BuildRules.h"

#include "config/ProductionData.h"
#include "framework/events/MissionEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/VehicleEvents.h"
#include "player/CarTool.h"
#include "player/MachineTool.h"
#include "player/StageData.h"
#include "screens/ScreenFixture.h"

using namespace Varnok;

namespace {

// Runs BuildRules against the real tables and the fixture's player. The accessors return
// references into the tables and the player's records, so a test sets up a case by writing coins,
// stage, levels or amounts directly, calls a rule, and reads the same records back. Tests of
// events call Watch first, then the rule, then Deliver before they count what arrived.
class BuildRulesTest : public test::ScreenFixture {
protected:
    // The lookup result is dereferenced at once, so the id must exist in the table; the same holds
    // for Vehicle.
    const MachineData& Machine(int id) { return *Module<DataMachine>().GetMachineData(id); }
    const VehicleData& Vehicle(int id) { return *Module<DataVehicle>().GetVehicleData(id); }
    StageData& Stage() { return *player->StageData(); }
    // try_emplace keeps a record that is already there, so repeated calls give the same car and a
    // test's changes to it survive.
    CarBaseData& Car(int id) { return Stage().dicCars.try_emplace(id, CarTool::Create(Vehicle(id))).first->second; }
};

TEST_F(BuildRulesTest, ListsBuiltThenBuildableThenComingWithinTwoStagesEachInTableOrder) {
    ASSERT_NE(player->StageData(), nullptr);
    Stage().dicMachine.clear();
    // 201 goes in before 101, yet the list starts with 101: the order comes from the table, not
    // from the order of building.
    Stage().dicMachine.try_emplace(201, MachineBaseData(1, 201));
    Stage().dicMachine.try_emplace(101, MachineBaseData(1, 101));
    std::vector<int> listed = BuildRules::ListedMachines(Module<DataMachine>(), 0, User(), Stage());
    // 101 and 201 are built; 102, 301 and 401 follow as buildable; the rest are still to come. 102
    // is in the middle group although 101 is only at level 1, so a prerequisite that is not yet
    // met does not move a machine back.
    EXPECT_EQ(listed, (std::vector<int>{101, 201, 102, 301, 401, 202, 203, 302, 303, 402, 403}));

    // Stage 2: a machine of stage 5 would be beyond reach, those of stage 3 are still listed.
    User().stageId = 2;
    listed = BuildRules::ListedMachines(Module<DataMachine>(), 0, User(), Stage());
    // At stage 2 the machines 202, 302 and 402 move up into the buildable group, which leaves 203,
    // 303 and 403 at the end.
    EXPECT_EQ(listed, (std::vector<int>{101, 201, 102, 202, 301, 302, 401, 402, 203, 303, 403}));
    EXPECT_TRUE(BuildRules::ListedMachines(Module<DataMachine>(), 7, User(), Stage()).empty());
}

TEST_F(BuildRulesTest, AMachineIsLockedByItsStageOrByItsPrerequisiteAndItsLevel) {
    Stage().dicMachine.clear();
    struct Case {
        int machine, stageId, prerequisiteLevel;  // -1: the prerequisite is not built
        bool locked, stageShort;
    };
    for (const Case& c : {Case{201, 1, -1, false, false},  // no prerequisite
                          Case{102, 1, -1, true, false},   // 101 missing
                          Case{102, 1, 9, true, false},    // 101 below level 10
                          Case{102, 1, 10, false, false},  // 101 at level 10
                          Case{202, 1, 15, true, true},    // stage 2 needed
                          Case{202, 2, 15, false, false}}) {
        // Records of the previous case would otherwise count as built prerequisites in this one.
        Stage().dicMachine.clear();
        User().stageId = c.stageId;
        const MachineData& machine = Machine(c.machine);
        // NeedMachine[0] is read only when a case asks for a prerequisite, so 201, which has none,
        // never indexes its list.
        if (c.prerequisiteLevel >= 0)
            Stage().dicMachine.try_emplace(machine.Row().NeedMachine[0],
                                           MachineBaseData(c.prerequisiteLevel, machine.Row().NeedMachine[0]));
        MachineLock lock = BuildRules::LockOf(machine, User(), Stage());
        EXPECT_EQ(lock.locked, c.locked) << c.machine << " level " << c.prerequisiteLevel;
        EXPECT_EQ(lock.stageShort, c.stageShort) << c.machine;
    }
    // The lock also names what is needed: machine 101 at level 10, the same limit at which the
    // cases above change from locked at 9 to open at 10.
    MachineLock lock = BuildRules::LockOf(Machine(102), User(), Stage());
    EXPECT_EQ(lock.needMachine, 101);
    EXPECT_EQ(lock.needLevel, 10);
}

TEST_F(BuildRulesTest, BuildingWithExactCoinsLeavesNoneStartsAtLevelOneAndAnnouncesTheMachine) {
    auto& tips = Watch<CreatMachineTipEventArgs>();
    auto& canCreate = Watch<UpdateMachineCanCreateEventArgs>();
    auto& unlocks = Watch<MissionMachineUnlockEventArgs>();
    // A machine that already has a record is refused, so any existing one is removed first.
    Stage().dicMachine.erase(201);
    // Exactly the cost is the lower limit: the purchase must go through and leave zero.
    User().coin = BuildRules::BuildCost(Machine(201));
    ASSERT_TRUE(BuildRules::BuildMachine(*player, Machine(201)));
    EXPECT_EQ(User().coin, engine::BigInt(0));
    const MachineBaseData& record = Stage().dicMachine.at(201);
    EXPECT_EQ(record.level, 1);
    EXPECT_EQ(record.subNowLevel, 1);
    EXPECT_GT(record.progress, 0.0f);
    // Building also fills records outside dicMachine: an entry under the machine's id and the card
    // of the manager named in its row.
    EXPECT_TRUE(Stage().dicMachineHaveFish.contains(201));
    EXPECT_TRUE(User().dicManagerCards.contains(Machine(201).Row().ManagerId));
    // The events are counted only after this call, which hands them to the watchers registered at
    // the top.
    Deliver();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips.events[0].machineId, 201);
    ASSERT_EQ(canCreate.size(), 1u);
    EXPECT_EQ(canCreate.events[0].machineLevel, 1);
    EXPECT_EQ(unlocks.size(), 1u);
}

TEST_F(BuildRulesTest, ABuiltMachineOrShortCoinsBuildNothing) {
    Stage().dicMachine.erase(301);
    // One coin below the cost, the largest amount that still has to be refused.
    User().coin = BuildRules::BuildCost(Machine(301)) - engine::BigInt(1);
    EXPECT_FALSE(BuildRules::BuildMachine(*player, Machine(301)));
    EXPECT_FALSE(Stage().dicMachine.contains(301));

    // A second build of the same machine, as a repeated click would ask, keeps the record and the coins.
    User().coin = engine::BigInt(1'000'000);
    ASSERT_TRUE(BuildRules::BuildMachine(*player, Machine(301)));
    // Moves the new record on from level 1 to 2. A second build that replaced the record would put
    // it back to 1, which the last check would catch.
    MachineTool::UpdateMachineRevenue(Machine(301), Stage().dicMachine.at(301));
    const engine::BigInt left = User().coin;
    EXPECT_FALSE(BuildRules::BuildMachine(*player, Machine(301)));
    EXPECT_EQ(User().coin, left);
    EXPECT_EQ(Stage().dicMachine.at(301).level, 2);
}

TEST_F(BuildRulesTest, BuyingCopiesTakesThePriceOfTheOwnedCountUpToTheMaximum) {
    auto& ships = Watch<CreatShipEventArgs>();
    const VehicleData& vehicle = Vehicle(1004);  // three copies at most
    ASSERT_EQ(vehicle.Row().MaxAmount, 3);
    std::vector<BIorF> prices = BuildRules::PriceList(vehicle);
    CarBaseData& car = Car(1004);
    // The owned count is the index of the next price: with two copies owned, the third costs
    // prices[2].
    car.Amount = 2;
    const BIorF* price = BuildRules::NextCopyPrice(vehicle, car, prices);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->bi, prices.at(2).bi);
    User().coin = price->bi + engine::BigInt(5);
    ASSERT_TRUE(BuildRules::BuyVehicle(*player, vehicle, car, prices));
    EXPECT_EQ(car.Amount, 3);
    EXPECT_EQ(User().coin, engine::BigInt(5));
    // A null price means that no further copy is for sale, here because all three are owned.
    EXPECT_EQ(BuildRules::NextCopyPrice(vehicle, car, prices), nullptr);
    // With this many coins the refusal can only come from the maximum, not from the price.
    User().coin = engine::BigInt(1'000'000'000);
    EXPECT_FALSE(BuildRules::BuyVehicle(*player, vehicle, car, prices));
    EXPECT_EQ(car.Amount, 3);
    Deliver();
    // Two purchases were tried and one succeeded, so the refused one must not announce a ship.
    ASSERT_EQ(ships.size(), 1u);
    EXPECT_EQ(ships.events[0].vehicleId, 1004);
}

TEST_F(BuildRulesTest, APriceListShorterThanTheMaximumOffersNoFurtherCopy) {
    const VehicleData& vehicle = Vehicle(1004);
    CarBaseData& car = Car(1004);
    car.Amount = 1;
    std::vector<BIorF> prices = BuildRules::PriceList(vehicle);
    // One copy is owned and the maximum is three, but the list now ends at index 0. The price at
    // index 1 does not exist, so the result is null instead of a read past the end.
    prices.resize(1);
    User().coin = engine::BigInt(1'000'000'000);
    EXPECT_EQ(BuildRules::NextCopyPrice(vehicle, car, prices), nullptr);
    EXPECT_FALSE(BuildRules::BuyVehicle(*player, vehicle, car, prices));
}

TEST_F(BuildRulesTest, TheLastUpgradeTakesAVehiclePastItsMaximumLevel) {
    auto& updates = Watch<CarInfoUpdateEventArgs>();
    const VehicleData& vehicle = Vehicle(1002);
    CarBaseData& car = Car(1002);
    car.level = vehicle.Row().MaxLevel;
    // The level was written by hand, so the upgrade cost is worked out again for it. This call
    // does not raise the level itself.
    CarTool::CarUpgrade(car);
    User().coin = car.UpgradeCost.bi * engine::BigInt(3);
    // Copied before the upgrade, because UpgradeVehicle works on the car that holds this cost.
    const engine::BigInt cost = car.UpgradeCost.bi;
    ASSERT_TRUE(BuildRules::UpgradeVehicle(*player, vehicle, car));
    // A car standing at MaxLevel may still upgrade once, so MaxLevel + 1 is the highest level
    // reached; the next attempt is refused.
    EXPECT_EQ(car.level, vehicle.Row().MaxLevel + 1);
    EXPECT_EQ(User().coin, cost * engine::BigInt(2));
    EXPECT_FALSE(BuildRules::UpgradeVehicle(*player, vehicle, car));
    EXPECT_EQ(car.level, vehicle.Row().MaxLevel + 1);

    // Short coins upgrade nothing.
    car.level = 3;
    CarTool::CarUpgrade(car);
    User().coin = car.UpgradeCost.bi - engine::BigInt(1);
    EXPECT_FALSE(BuildRules::UpgradeVehicle(*player, vehicle, car));
    EXPECT_EQ(car.level, 3);
    Deliver();
    // Of the three attempts only the first succeeded, and only that one sends an update.
    EXPECT_EQ(updates.size(), 1u);
}

}  // namespace
