// The machine and vehicle formulas on hand-made rows, with the figures worked out by hand.

#include "player/CarTool.h"
#include "player/HandTables.h"
#include "player/MachineTool.h"

using namespace Varnok;

namespace {

// Rows differ only in id, so the tests share one curve: revenue 10 plus 2 a level, revenue
// upgrades from 10 growing by 1.15, a 5000 ms cycle that loses 200 ms a speed level, and speed
// upgrades from 50 that double.
std::string MachineRow(int id) {
    return test::Row("machine", id, "n", "d", "rt", "rd", "st", "sd", 0, "10", "2500", 50, "10000", "1150", 5000, 200,
                     20, "50", "2000", "1,2", 1, "0", "0", 1, "a|b|c");
}

std::string StageRow(int id, int multiple) {
    return test::Row("stage", id, "n", "", "d", multiple, "0", 0, "1_2_3", "0", "0", 0, 1, "i", "b");
}

// Vehicle row: manager, speed base and step, capacity base and step, capacity levels, cost base and
// step, units, pick-up and drop storages.
std::string VehicleRow(int id, int manager, int speedBase, float speedAdd, int capacityBase, int capacityAdd,
                       const std::string& capacityLevels, int costBase, int costAdd, int maxAmount) {
    // Speeds are in hundredths, capacities in quarters and the cost step in thousandths: 150
    // becomes 1.5, 10 becomes 10 / 4 = 2 with the fraction dropped, and 1500 multiplies the price
    // by 1.5 a level.
    return test::Row("car", id, "v", manager, 10, speedBase, speedAdd, capacityBase, capacityAdd, capacityLevels, 0,
                     costBase, costAdd, maxAmount, "0", "7|9", "11", "i", "a", "c");
}

// Gives each test two machines, three stages and three vehicles over a fresh player record.
// Machine and vehicle state sits in the current stage's record, so changing stage starts with
// empty maps.
class MachineAndCarToolTest : public test::HandTables {
protected:
    void SetUp() override {
        HandTables::SetUp();
        Table("Machine", MachineRow(101) + MachineRow(1001));
        // Cells after the row id are the machine, the level the multiple starts at, and the
        // multiple in thousandths: x2 at level 5, x1.5 at level 10, and x3 at level 1 for machine
        // 1001.
        Table("MachineMultiple",
              test::Row("", 7, 101, 5, 2000) + test::Row("", 8, 101, 10, 1500) + test::Row("", 9, 1001, 1, 3000));
        Table("Stage", StageRow(1, 1) + StageRow(2, 3) + StageRow(3, 2));
        // Only 1006 names a manager, card 13; the -1 of the other two leaves them on their rows'
        // own curves.
        Table("Vehicle", VehicleRow(1001, -1, 100, 10, 8, 4, "3", 50, 1000, 3) +
                             VehicleRow(1002, -1, 150, 25, 10, 8, "2,5", 100, 1500, 1) +
                             VehicleRow(1006, 13, 100, 0, 8, 4, "2", 70, 1000, 1));
        Load<DataMachine, DataMachineMultiple, DataStageTable, DataVehicle>();
        // Has to follow Load, which creates the services holding this config. Only 1002 gets a
        // wake time.
        services->config.Add("vehicle_1002_wake_time", "30");
        // The list of reached multiples is static and outlives a fixture, so ids left by an
        // earlier test would show up in this one.
        MachineTool::Clear();
        Stage();
    }
    // Dereferences the lookup directly, so the id must be one of the rows written in SetUp.
    const MachineData& Machine(int id) { return *Module<DataMachine>().GetMachineData(id); }
    // Returns the live record in the current stage, overwriting its levels but keeping its other
    // fields. Level 0 with speed level 0 stands for a machine not built yet.
    MachineBaseData& Built(int id, int level, int speedLevel) {
        auto& record = Stage().dicMachine[id];
        record.id = id;
        record.level = level;
        record.subNowLevel = speedLevel;
        return record;
    }
    // A hired card with one skill aimed at `target`.
    void Skill(int card, int skill, int target, float power) {
        auto& info = Record().dicManagerCards.try_emplace(card, card).first->second;
        info.level = 1;
        info.skill[skill].skillId = skill;
        info.skill[skill].skilltarget = target;
        info.skill[skill].skillPower = BIorF(power);
    }
    void OnStage(int stage) {
        Record().stageId = Record().currentStage = stage;
        Stage();
    }
    // The level goes into the stage's record first because MachineRevenue takes only the table row
    // and finds the level there.
    float Revenue(int level) {
        Built(101, level, 1);
        return MachineTool::MachineRevenue(Machine(101)).f;
    }
};

}  // namespace

TEST_F(MachineAndCarToolTest, RevenueGrowsByTheTruncatedStepAndTheMultiplesFromTheirLevels) {
    EXPECT_EQ(Revenue(1), 10.0f);
    EXPECT_EQ(Revenue(4), 16.0f);  // 2500 thousandths step by 2
    EXPECT_TRUE(MachineTool::multipleIdList().empty());
    EXPECT_EQ(Revenue(5), 36.0f);  // (10 + 8) x 2
    EXPECT_EQ(MachineTool::multipleIdList(), std::vector<int>{7});
    EXPECT_EQ(Revenue(10), 84.0f);  // (10 + 18) x 2 x 1.5
    EXPECT_EQ(Revenue(12), 96.0f);
    EXPECT_EQ(MachineTool::multipleIdList(), (std::vector<int>{7, 8}));  // each reported once
    MachineTool::Clear();
    EXPECT_TRUE(MachineTool::multipleIdList().empty());
}

TEST_F(MachineAndCarToolTest, TheStageBonusIsTheSumOfTheMultiplesFromStageTwo) {
    OnStage(2);
    EXPECT_EQ(Revenue(1), 30.0f);
    OnStage(3);
    // Stage 1's own multiple of 1 is left out; counting it would give 60.
    EXPECT_EQ(Revenue(1), 50.0f);  // 3 + 2, not 3 x 2
}

TEST_F(MachineAndCarToolTest, OnlySkillPowersWithAWholePartMultiplyTheRevenue) {
    Skill(1, 1, 101, 0.5f);
    // The whole part of 0.5 is 0, so the skill is ignored instead of halving the revenue.
    EXPECT_EQ(Revenue(1), 10.0f);
    Record().dicManagerCards.clear();
    Skill(1, 1, 101, 1.5f);
    Skill(2, 1, -1, 2.0f);
    Skill(3, 16, -1, 1.5f);
    // Skill 1 counts when aimed at this machine or at -1, and skill 16 multiplies on top.
    EXPECT_EQ(Revenue(1), 45.0f);  // 10 x 1.5 x 2 x 1.5
}

TEST_F(MachineAndCarToolTest, CycleTimesAndUpgradePrices) {
    EXPECT_EQ(MachineTool::MachineTime(Machine(101), Built(101, 1, 1)), 5.0f);
    // Five speed levels above the first take 5 x 0.2 seconds off.
    EXPECT_EQ(MachineTool::MachineTime(Machine(101), Built(101, 1, 6)), 4.0f);
    EXPECT_EQ(MachineTool::MachineRevenueUpCost(Machine(101), Built(101, 1, 1)).f, 10.0f);
    BIorF third = MachineTool::MachineRevenueUpCost(Machine(101), Built(101, 3, 1));
    // Two steps above level 1: 10 x 1.15 x 1.15. The big integer beside the float holds the
    // truncated 13.
    EXPECT_FLOAT_EQ(third.f, 13.225f);
    EXPECT_EQ(third.bi, engine::BigInt(13));
    EXPECT_EQ(MachineTool::MachineTimeUpCost(Machine(101), Built(101, 1, 1)).f, 50.0f);
    // Three doublings from level 1: 50 x 2 x 2 x 2.
    EXPECT_EQ(MachineTool::MachineTimeUpCost(Machine(101), Built(101, 1, 4)).f, 400.0f);
}

TEST_F(MachineAndCarToolTest, BuildingAndUpgradingKeepTheStagesCoinsPerMinute) {
    MachineBaseData& machine = Built(101, 0, 0);
    MachineTool::UpdateMachineProgress(Machine(101), machine);
    MachineTool::UpdateMachineRevenue(Machine(101), machine);
    EXPECT_EQ(machine.level, 1);
    EXPECT_EQ(machine.subNowLevel, 1);
    EXPECT_EQ(machine.progress, 5.0f);
    EXPECT_EQ(machine.revenueCost.f, 10.0f);
    EXPECT_EQ(machine.progressCost.f, 50.0f);
    // 10 coins every 5 seconds is 12 cycles a minute. The five upgrades below reach speed level 6,
    // where 4 seconds gives 15 cycles and 150 coins.
    EXPECT_FLOAT_EQ(Stage().allMachineRevenue.f, 120.0f);
    for (int i = 0; i < 5; ++i) MachineTool::UpdateMachineProgress(Machine(101), machine);
    EXPECT_EQ(machine.progress, 4.0f);
    EXPECT_FLOAT_EQ(Stage().allMachineRevenue.f, 150.0f);

    MachineBaseData& special = Built(1001, 0, 0);
    MachineTool::UpdateMachineProgress(Machine(1001), special);
    MachineTool::UpdateMachineRevenue(Machine(1001), special);
    EXPECT_EQ(special.revenue.f, 30.0f);
    // Machine 1001 earns 10 x 3 a cycle, yet the stage's coins per minute stay at machine 101's
    // figure.
    EXPECT_FLOAT_EQ(Stage().allMachineRevenue.f, 150.0f);
}

TEST_F(MachineAndCarToolTest, VehiclesAreCreatedFromTheirRowsOnce) {
    auto& card = Record().dicManagerCards.try_emplace(13, 13).first->second;
    card.autoState = AutoState::on;
    card.skill[3] = SkillInfo{};
    card.skill[3].skillPower = BIorF(2.5f);
    card.skill[2].skillPower = BIorF(10.0f);
    CarTool::InitCarBaseData();
    auto& cars = Stage().dicCars;
    ASSERT_EQ(cars.size(), 3u);

    const CarBaseData& plain = cars.at(1002);
    EXPECT_EQ(plain.level, 1);
    EXPECT_EQ(plain.speed, 1.5f);
    EXPECT_EQ(plain.baseSpeed, 1.5f);
    EXPECT_EQ(plain.capactity, 2);
    // One capacity step above the current 2, as 2 + 8 / 4; the row's second listed level is not
    // added in.
    EXPECT_EQ(plain.maxCapactity, 4);
    EXPECT_FALSE(plain.automation);
    EXPECT_EQ(plain.Amount, 1);
    EXPECT_EQ(plain.UpgradeCost.f, 100.0f);
    EXPECT_EQ(plain.wakeTime, 30);
    EXPECT_EQ(plain.wakeNowTime, 30.0f);
    EXPECT_TRUE(plain.wakeUpState);
    EXPECT_EQ(plain.takeIndex, (std::vector<int>{7, 9}));
    EXPECT_EQ(plain.putIndex, std::vector<int>{11});
    EXPECT_EQ(plain.haveFish.size(), 1u);

    const CarBaseData& first = cars.at(1001);
    EXPECT_EQ(first.Amount, 0);  // bought in the first stage's tutorial
    EXPECT_EQ(first.wakeTime, -1);
    EXPECT_EQ(first.wakeNowTime, -1.0f);
    EXPECT_TRUE(first.wakeUpState);
    // Sized by the row's three units even while the owned amount is 0.
    EXPECT_EQ(first.haveFish.size(), 3u);

    const CarBaseData& order = cars.at(1006);
    EXPECT_EQ(order.level, 1);  // the card is at level 0
    // Comes from the power of skill 3 on card 13; the row's 100 would give 1.0.
    EXPECT_EQ(order.speed, 2.5f);
    EXPECT_EQ(order.capactity, 2);
    EXPECT_EQ(order.maxCapactity, -1);
    EXPECT_TRUE(order.automation);
    EXPECT_FALSE(order.wakeUpState);
    EXPECT_EQ(order.wakeNowTime, 0.0f);

    cars.at(1002).level = 7;
    CarTool::InitCarBaseData();
    EXPECT_EQ(cars.size(), 3u);
    // A second call leaves existing records alone, so progress such as this level survives.
    EXPECT_EQ(cars.at(1002).level, 7);

    OnStage(2);
    CarTool::InitCarBaseData();
    // Read through Stage() again because `cars` still refers to the first stage's map.
    EXPECT_EQ(Stage().dicCars.at(1001).Amount, 1);
}

TEST_F(MachineAndCarToolTest, UpgradesFollowTheCurvesOrTheManagersSkills) {
    CarBaseData car = CarTool::Create(*Module<DataVehicle>().GetVehicleData(1002));
    car.level = 2;
    // The level is raised by the caller beforehand; CarUpgrade then derives the figures for it.
    CarTool::CarUpgrade(car);
    EXPECT_EQ(car.capactity, 4);  // level 2 is listed: + 8 / 4
    car.level = 3;
    CarTool::CarUpgrade(car);
    // Level 3 is not in "2,5", so capacity stays, while speed is 1.5 + 2 x 0.25 and the price 100
    // x 1.5 x 1.5.
    EXPECT_EQ(car.capactity, 4);
    EXPECT_EQ(car.speed, 2.0f);
    EXPECT_EQ(car.UpgradeCost.f, 225.0f);
    CarTool::CarAdd(car);
    EXPECT_EQ(car.Amount, 2);

    auto& card = Record().dicManagerCards.try_emplace(13, 13).first->second;
    card.skill[3].skillPower = BIorF(1.0f);
    card.skill[2].skillPower = BIorF(4.0f);
    CarBaseData order = CarTool::Create(*Module<DataVehicle>().GetVehicleData(1006));
    Skill(20, 3, 1006, 3.25f);  // the upgrade asks for the first card aimed at the vehicle
    Skill(20, 2, 1006, 17.0f);
    // Points card 13 elsewhere, so the expected figures can only come from card 20: speed 3.25 as
    // it stands and capacity 17 / 4 = 4.
    card.skill.at(3).skilltarget = card.skill.at(2).skilltarget = 999;
    order.level = 4;
    CarTool::CarUpgrade(order);
    EXPECT_EQ(order.speed, 3.25f);
    EXPECT_EQ(order.capactity, 4);
    // The row's cost step of 1000 thousandths multiplies by 1, so the price is 70 at level 4 too.
    EXPECT_EQ(order.UpgradeCost.f, 70.0f);
}
