// The machine panel's line buttons, revenue milestone, speed state and icon names.

#include "screens/MachinePanelRules.h"

#include <set>

#include "config/ProductionData.h"
#include "player/MachineBaseData.h"
#include "player/MachineTool.h"
#include "screens/ScreenFixture.h"

using namespace Varnok;

namespace {

// Shown and on are separate answers. Machine 201 has no left button, and its right one stays shown
// but goes off when 202 has no site; 303 is the mirror case at the other end.
TEST(MachinePanelLineTest, EachDirectionOpensOnlyTowardsAMachineWithASite) {
    struct Case {
        int machine;
        std::set<int> sites;
        LineButtons expected;
    };
    for (const Case& c : {
             Case{201, {202}, {true, false, false, true, true}},
             Case{201, {}, {true, false, false, true, false}},
             Case{202, {201, 203}, {true, true, true, true, true}},
             Case{202, {203}, {true, true, false, true, true}},  // line 2 goes left only to a site
             Case{202, {201}, {true, true, true, true, false}},
             Case{303, {302}, {true, true, true, false, false}},
             Case{303, {}, {true, true, false, false, false}},
         }) {
        // The rule asks about sites through a callback, so a plain set of ids can stand for a
        // whole stage.
        LineButtons b = MachinePanelRules::LineButtonsOf(c.machine, [&](int id) { return c.sites.contains(id); });
        EXPECT_EQ(b.leftShown, c.expected.leftShown) << c.machine;
        EXPECT_EQ(b.leftOn, c.expected.leftOn) << c.machine;
        EXPECT_EQ(b.rightShown, c.expected.rightShown) << c.machine;
        EXPECT_EQ(b.rightOn, c.expected.rightOn) << c.machine;
    }
    EXPECT_FALSE(MachinePanelRules::LineButtonsOf(10104, {}).changed);  // line 4 leaves them as they were
}

TEST(MachinePanelLineTest, TheSkillIconTakesTheLookAndTheLine) {
    // The last two numbers are replaced, look first and then line: 1_1 becomes 3_2, while the
    // machine's own number 2 stays.
    EXPECT_EQ(MachinePanelRules::ModifyString("skill_machine_2_1_1", 3, 2), "skill_machine_2_3_2");
    EXPECT_EQ(MachinePanelRules::ModifyString("skill_machine_1_1_1", 1, 3), "skill_machine_1_1_3");
}

class MachinePanelRulesTest : public test::ScreenFixture {};

TEST_F(MachinePanelRulesTest, TheMilestoneIsTheNextMultipleOrTheCurrentLevelWhenNoneLiesAhead) {
    const auto& multiples = Module<DataMachineMultiple>();
    std::vector<const MachineMultipleData*> rows;
    // Keeps the table's order. The checks below rely on it running from the lowest level up, with
    // rows[0] as the first milestone.
    for (const auto* row : multiples.GetAllLevelData())
        if (row->Row().MachineId == 201) rows.push_back(row);
    ASSERT_GE(rows.size(), 2u);
    // Level 1 lies before the first row, so no milestone has been passed and last is 0.
    RevenueMilestone first = MachinePanelRules::MilestoneOf(multiples, 201, 1);
    EXPECT_EQ(first.target, rows[0]->Row().Level);
    EXPECT_EQ(first.last, 0);
    // The table holds multiples in thousandths: 1500 there means 1.5.
    EXPECT_FLOAT_EQ(first.multiple, rows[0]->Row().RevenueMultiple / 1000.0f);
    // Standing exactly on a milestone counts as having reached it: it becomes last, and the next
    // row is the target.
    RevenueMilestone second = MachinePanelRules::MilestoneOf(multiples, 201, rows[0]->Row().Level);
    EXPECT_EQ(second.last, rows[0]->Row().Level);
    EXPECT_EQ(second.target, rows[1]->Row().Level);
    const int top = rows.back()->Row().Level;
    // Past the last row the target is the current level itself, with a multiple of 0.
    RevenueMilestone none = MachinePanelRules::MilestoneOf(multiples, 201, top + 5);
    EXPECT_EQ(none.target, top + 5);
    EXPECT_EQ(none.multiple, 0.0f);
    EXPECT_FLOAT_EQ(none.Progress(top + 5), 1.0f);  // a full slider
}

TEST_F(MachinePanelRulesTest, APromotionStepNeedsTheCoinsAndOnThisStageTheManagersLevel) {
    const MachineData& machine = *Module<DataMachine>().GetMachineData(201);
    const auto& stages = Module<DataMachineManagerStage>();
    const std::vector<int>& evolve = machine.Row().ProgressEvolve;
    ASSERT_FALSE(evolve.empty());
    MachineBaseData record(1, 201);
    // A sub-level listed in ProgressEvolve makes the next step a promotion, and its first entry
    // goes with the first entry of NeedManagerLevel.
    record.subNowLevel = evolve[0];
    record.progressCost = BIorF(100);
    const MachineManagerStageData* row = stages.GetByStageAndMachine(1, 201);
    ASSERT_NE(row, nullptr);
    const int needed = row->Row().NeedManagerLevel.at(0);

    // One coin short of 100 with the manager just high enough, so the coins alone decide.
    SpeedState shortCoins = MachinePanelRules::SpeedStateOf(machine, record, engine::BigInt(99), needed, stages, 1);
    EXPECT_TRUE(shortCoins.promotion);
    EXPECT_FALSE(shortCoins.isUp);
    EXPECT_FALSE(shortCoins.canUpSubUpgrade);

    SpeedState lowManager =
        MachinePanelRules::SpeedStateOf(machine, record, engine::BigInt(100), needed - 1, stages, 1);
    // isUp speaks for the coins alone; canUpSubUpgrade also needs the manager's level. The missing
    // level is reported so that it can be shown.
    EXPECT_TRUE(lowManager.isUp);
    EXPECT_FALSE(lowManager.canUpSubUpgrade);
    ASSERT_TRUE(lowManager.neededManagerLevel);
    EXPECT_EQ(*lowManager.neededManagerLevel, needed);

    // Exactly the price and exactly the level are enough, and no needed level is reported any
    // more.
    SpeedState ready = MachinePanelRules::SpeedStateOf(machine, record, engine::BigInt(100), needed, stages, 1);
    EXPECT_TRUE(ready.canUpSubUpgrade);
    EXPECT_FALSE(ready.neededManagerLevel);

    record.subNowLevel = evolve[0] - 1;  // a plain step before it
    // A manager level of 0 does not block a plain step, since the manager counts only for
    // promotions.
    SpeedState plain = MachinePanelRules::SpeedStateOf(machine, record, engine::BigInt(100), 0, stages, 1);
    EXPECT_FALSE(plain.promotion);
    EXPECT_TRUE(plain.canUpSubUpgrade);
    EXPECT_EQ(plain.targetLevel, evolve[0]);
}

}  // namespace
