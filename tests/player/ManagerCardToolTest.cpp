// The manager card rules on hand-made tables: automation per stage, skill powers per level and
// the unlock conditions.

#include "player/ManagerCardTool.h"

#include "player/HandTables.h"

using namespace Varnok;

namespace {

// ManagerAuto row of a stage: the levels of cards 12, 13, 14 and 15, then cards 10008 to 10014 at 1.
std::string AutoRow(int stage, int card12, int card14) {
    // Cards 13 and 15 stay at level 1 on each stage, so a test varies just cards 12 and 14.
    return test::Row("stage", stage, card12, 1, card14, 1, 1, 1, 1, 1, 1, 1, 1);
}

// ManagerCard row: the cells that the rules read, the others filled with placeholders.
std::string CardRow(int id, int switchGroup, int targetId, int unlockType, int unlockValue, const std::string& skills) {
    return test::Row("card", id, "n", "d", "s", "i", 0, 1, 1, switchGroup, 0, targetId, 0, unlockType, unlockValue, 0,
                     "si", "st", "su", skills);
}

// The values cell holds one entry per skill, in the order of the card's own skills cell, parted by
// a bar. An entry is time, underscore, power: "3_1.1|0_1.0" gives the first skill time 3 and power
// 1.1, the second time 0 and power 1.0.
std::string UpgradeRow(int id, int card, int level, int needCard, int needBiz, const std::string& values) {
    return test::Row("up", id, card, level, needCard, needBiz, values);
}

class ManagerCardToolTest : public test::HandTables {
protected:
    void SetUp() override {
        HandTables::SetUp();
        // Cards 12 and 14 need level 3 on stage 2, level 5 on stage 3 and level 1 again on stage
        // 4, so a card at level 3 qualifies, falls short and qualifies again as the stages pass.
        Table("ManagerAuto", AutoRow(1, 1, 1) + AutoRow(2, 3, 3) + AutoRow(3, 5, 5) + AutoRow(4, 1, 1));
        // Each skills entry is a skill id and its target: "1_101|16_-1" gives card 7 skill 1 on
        // target 101 and skill 16 with target -1. The rows also spread the unlock types 1, 2, 4,
        // 5, -1 and 0 over the cards, so that each condition has a card to test it.
        Table("ManagerCard", CardRow(12, 4, 1001, 2, 50, "2_1001|3_1001") + CardRow(14, 0, -1, 4, 3, "8_-1") +
                                 CardRow(7, 2, 101, 1, 3, "1_101|16_-1") + CardRow(8, 0, -1, 1, 3, "1_-1") +
                                 CardRow(9, 0, 0, 5, 0, "1_-1") + CardRow(10, 0, 0, -1, 0, "1_-1") +
                                 CardRow(11, 0, 0, 0, 0, "1_-1"));
        // Only card 7 has upgrade rows, one for each of levels 1 to 3. Level 3 is the top because
        // no row follows it.
        Table("ManagerUpgrade", UpgradeRow(1, 7, 1, 2, 10, "3_1.1|0_1.0") + UpgradeRow(2, 7, 2, 5, 20, "0_1.5|0_1.2") +
                                    UpgradeRow(3, 7, 3, 9999, -1, "0_2|0_1.4"));
        Load<DataManagerAuto, DataManagerCard, DataManagerUpgrade>();
    }
    // The row pointer is dereferenced unchecked, so the id must be one of the ManagerCard rows put
    // in by SetUp.
    const ManagerCardData& CardData(int id) { return *Module<DataManagerCard>().GetManagerCardData(id); }
    // The first call for an id creates the record; later calls return the same one with the state
    // it has gathered. Tests hold the references while they add further cards, so they rely on the
    // map leaving its entries in place.
    ManagerCardInfo& Card(int id) {
        auto [it, added] = Record().dicManagerCards.try_emplace(id, id);
        return it->second;
    }
    // Sets both stage fields but runs no rule; a test has to call the tool afterwards to see the
    // effect.
    void OnStage(int stage) { Record().stageId = Record().currentStage = stage; }
};

}  // namespace

TEST_F(ManagerCardToolTest, AutomationNeedsTheStageLevelAndTheOrderCardsStartSwitchedOff) {
    OnStage(2);
    ManagerCardInfo& car = Card(12);
    ManagerCardInfo& orders = Card(14);
    // Level 2 is one short of the 3 that stage 2 asks of both cards. This pass also puts them in
    // the unowned state, from which the next pass can switch them.
    car.level = orders.level = 2;
    ManagerCardTool::ManagerAutoChanged(car);
    ManagerCardTool::ManagerAutoChanged(orders);
    EXPECT_EQ(car.autoState, AutoState::unowned);
    EXPECT_EQ(car.stageAutoStateNeedLevel, 3);
    EXPECT_EQ(orders.autoState, AutoState::unowned);

    car.level = orders.level = 3;
    ManagerCardTool::ManagerAutoChanged(car);
    ManagerCardTool::ManagerAutoChanged(orders);
    // Both cards reach the level in the same way, yet card 12 comes on by itself while card 14
    // waits for the player.
    EXPECT_EQ(car.autoState, AutoState::on);
    EXPECT_EQ(car.lastStageAutoState, AutoState::on);
    EXPECT_EQ(orders.autoState, AutoState::off);

    // ManagerAuto has no column for card 7, so even level 10 leaves both of its states at None.
    ManagerCardInfo& unlisted = Card(7);
    unlisted.level = 10;
    ManagerCardTool::ManagerAutoChanged(unlisted);
    EXPECT_EQ(unlisted.autoState, AutoState::None);
    EXPECT_EQ(unlisted.lastStageAutoState, AutoState::None);

    // A record that has never been below the level keeps None: nothing set it to unowned.
    ManagerCardInfo& fresh = Card(14);
    // This is the same record as orders above, still at level 3. Clearing both states imitates a
    // card that met the level from the start.
    fresh.autoState = fresh.lastStageAutoState = AutoState::None;
    ManagerCardTool::ManagerAutoChanged(fresh);
    EXPECT_EQ(fresh.autoState, AutoState::None);
}

// The switch writes only autoState; a stage on which the card falls short must still keep it.
TEST_F(ManagerCardToolTest, ASwitchMadeJustBeforeAStageOnWhichTheCardFallsShortComesBackAsSet) {
    OnStage(2);
    ManagerCardInfo& car = Card(12);
    // Without this pass the card would still be at None, and reaching the level would not turn it
    // on.
    ManagerCardTool::ManagerAutoChanged(car);  // a new card is below the level first
    car.level = 3;
    ManagerCardTool::ManagerAutoChanged(car);
    ASSERT_EQ(car.autoState, AutoState::on);
    car.autoState = AutoState::off;  // the player's switch

    OnStage(3);  // needs level 5
    ManagerCardTool::NewStageUpdateManagerCardAutoInfo();
    EXPECT_EQ(car.autoState, AutoState::unowned);
    // The last recorded state was on, so the stage change must take over the current autoState
    // before it writes unowned.
    EXPECT_EQ(car.lastStageAutoState, AutoState::off);

    // Stage 4 needs only level 1, so level 3 is enough again. The card returns to the remembered
    // off, not to the on that card 12 gets when it first qualifies.
    OnStage(4);
    ManagerCardTool::NewStageUpdateManagerCardAutoInfo();
    EXPECT_EQ(car.autoState, AutoState::off);
}

TEST_F(ManagerCardToolTest, SkillsTakeThePowersOfTheirLevelAndOfTheNext) {
    OnStage(1);
    ManagerCardInfo& card = Card(7);
    // The level 1 row is "3_1.1|0_1.0", and its first entry belongs to skill 1.
    card.level = 1;
    ManagerCardTool::ManagerSkill(card, CardData(7));
    ASSERT_EQ(card.skill.size(), 2u);
    EXPECT_EQ(card.skill.at(1).skillTime, 3);
    EXPECT_FLOAT_EQ(card.skill.at(1).skillPower.f, 1.1f);

    // Each skill now draws on three rows. For skill 1 the old values come from level 1 (time 3,
    // power 1.1), the current power from level 2 (1.5) and the next from level 3 (2.0).
    card.level = 2;
    ManagerCardTool::ManagerSkill(card, CardData(7));
    // Skills keep the order of the card's skills cell, so the front is skill 1 and the back is
    // skill 16.
    const SkillInfo& machine = card.skill.front().second;
    const SkillInfo& all = card.skill.back().second;
    EXPECT_EQ(machine.skillId, 1);
    EXPECT_EQ(machine.skilltarget, 101);
    EXPECT_FLOAT_EQ(machine.skillPower.f, 1.5f);
    // A power is held both as a float and as a big integer; the integer half of 1.5 is 1.
    EXPECT_EQ(machine.skillPower.bi, engine::BigInt(1));
    EXPECT_FLOAT_EQ(machine.nextLevelUpPower.f, 2.0f);
    EXPECT_FLOAT_EQ(machine.oldLevelPower.f, 1.1f);
    EXPECT_EQ(machine.oldLevelTime, 3);
    EXPECT_EQ(machine.skillTime, 0);
    EXPECT_EQ(all.skillId, 16);
    EXPECT_EQ(all.skilltarget, -1);
    EXPECT_FLOAT_EQ(all.skillPower.f, 1.2f);
    EXPECT_FLOAT_EQ(all.nextLevelUpPower.f, 1.4f);
    EXPECT_FLOAT_EQ(all.oldLevelPower.f, 1.0f);
    // The upgrade cost is read from the row of the present level, here 5 cards and 20 biz, not
    // from the row of the level aimed at.
    EXPECT_EQ(card.needCard, 5);
    EXPECT_EQ(card.needBiz, 20);

    // With no level 4 row, the next power and the next time become -1, while the cost still comes
    // from the level 3 row.
    card.level = 3;  // the top level: no next row
    ManagerCardTool::ManagerSkill(card, CardData(7));
    EXPECT_FLOAT_EQ(card.skill.at(1).skillPower.f, 2.0f);
    EXPECT_FLOAT_EQ(card.skill.at(1).nextLevelUpPower.f, -1.0f);
    EXPECT_EQ(card.skill.at(16).nextLevelUpTime, -1);
    EXPECT_EQ(card.needCard, 9999);
}

TEST_F(ManagerCardToolTest, UnlockByStageWaitsForTheTargetMachineAndStaysGot) {
    ManagerCardInfo& anyTarget = Card(8);    // type 1 at stage 3, no target
    ManagerCardInfo& withMachine = Card(7);  // type 1 at stage 3, machine 101
    struct Case {
        int stage;
        bool machineBuilt;
        ManagerCardUnLock any, machine;
    };
    using U = ManagerCardUnLock;
    // The cases run on the same two records and a got card stays got, so they must go from least
    // to most progress. One stage before the goal card 8 already shows haveTarget; card 7 shows it
    // only at stage 3, where just its machine is lacking.
    for (const Case& c : {Case{1, false, U::unlock, U::unlock}, Case{2, false, U::haveTarget, U::unlock},
                          Case{3, false, U::get, U::haveTarget}, Case{3, true, U::get, U::get}}) {
        OnStage(c.stage);
        if (c.machineBuilt) Stage().dicMachine.emplace(101, MachineBaseData(1, 101));
        ManagerCardTool::ManagerUnlock(anyTarget, CardData(8));
        ManagerCardTool::ManagerUnlock(withMachine, CardData(7));
        EXPECT_EQ(anyTarget.unlock, c.any) << "stage " << c.stage;
        EXPECT_EQ(withMachine.unlock, c.machine) << "stage " << c.stage << " built " << c.machineBuilt;
    }
    // No line here sets the group: ManagerUnlock brings it over from the card's row.
    EXPECT_EQ(withMachine.switchGroup, 2);
    // Stage 1 no longer meets the condition, but a card once got is not taken back.
    OnStage(1);
    ManagerCardTool::ManagerUnlock(withMachine, CardData(7));
    EXPECT_EQ(withMachine.unlock, ManagerCardUnLock::get);
}

TEST_F(ManagerCardToolTest, UnlockByCountersAndFlags) {
    OnStage(1);
    ManagerCardInfo& fish = Card(12);     // type 2: 50 fish caught
    ManagerCardInfo& orders = Card(14);   // type 4: 3 normal orders claimed
    ManagerCardInfo& workshop = Card(9);  // type 5: workshop open
    ManagerCardInfo& free = Card(10);     // type -1
    ManagerCardInfo& never = Card(11);    // type 0
    auto unlockAll = [&] {
        for (int id : {12, 14, 9, 10, 11}) ManagerCardTool::ManagerUnlock(Card(id), CardData(id));
    };
    // 49 is one short of the 50 fish, while 3 orders meet their goal exactly, so the two cards
    // show both sides of the limit.
    Record().allGetFish = 49;
    Record().totalProductNormalOrderCount = 3;
    unlockAll();
    EXPECT_EQ(fish.unlock, ManagerCardUnLock::haveTarget);
    EXPECT_EQ(orders.unlock, ManagerCardUnLock::get);
    EXPECT_EQ(workshop.unlock, ManagerCardUnLock::unlock);
    EXPECT_EQ(free.unlock, ManagerCardUnLock::get);
    EXPECT_EQ(never.unlock, ManagerCardUnLock::None);

    // Exactly 50 is enough, and the open workshop fulfils type 5.
    Record().allGetFish = 50;
    Record().workShopOpen = true;
    unlockAll();
    EXPECT_EQ(fish.unlock, ManagerCardUnLock::get);
    EXPECT_EQ(workshop.unlock, ManagerCardUnLock::get);

    // Taking the counter and the flag back must not lock the cards again.
    Record().allGetFish = 0;
    Record().workShopOpen = false;
    unlockAll();
    EXPECT_EQ(fish.unlock, ManagerCardUnLock::get);
    EXPECT_EQ(workshop.unlock, ManagerCardUnLock::get);
}

TEST_F(ManagerCardToolTest, UpdateRunsAllThreeRules) {
    OnStage(2);
    ManagerCardInfo& card = Card(7);
    card.level = 2;
    // One expectation follows for each rule: no automation column for card 7, the level 2 power of
    // skill 16, and stage 2 still short of the stage 3 that unlocks the card.
    ManagerCardTool::Update(CardData(7), card);
    EXPECT_EQ(card.autoState, AutoState::None);
    EXPECT_FLOAT_EQ(card.skill.at(16).skillPower.f, 1.2f);
    EXPECT_EQ(card.unlock, ManagerCardUnLock::unlock);
}
