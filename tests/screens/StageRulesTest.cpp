// The stage list's order and the stage change, on the game's tables.

#include "screens/StageRules.h"

#include "config/ProductionData.h"
#include "framework/events/MissionEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "player/StageData.h"
#include "screens/ScreenFixture.h"

using namespace Varnok;

namespace {

// Checks the list functions on plain numbers, then the stage change on the loaded tables with a
// fresh player. OpenStage gets its screen actions as callbacks, which the fixture replaces by a
// counter and a stored function. Events are only seen after Deliver, and the scene switch only
// after the test runs the stored function, so the tests can look at the state between these steps.
TEST(StageListTest, ShowsTheTeaserTheNextTwoStagesWhereTheyExistThenTheStagesReached) {
    EXPECT_EQ(StageRules::ListOrder(1, 8), (std::vector<int>{0, 3, 2, 1}));
    // At stage 7 the next stage is 8, the last one; 9 would be beyond the table and is left out.
    EXPECT_EQ(StageRules::ListOrder(7, 8), (std::vector<int>{0, 8, 7, 6, 5, 4, 3, 2, 1}));  // no preview
    EXPECT_EQ(StageRules::ListOrder(8, 8), (std::vector<int>{0, 8, 7, 6, 5, 4, 3, 2, 1}));  // nothing to open
    EXPECT_EQ(StageRules::ListOrder(8, 8).size(), 9u);
}

TEST(StageListTest, EachCellKnowsWhatItShows) {
    struct Case {
        int cell, stage;
        StageCellKind kind;
    };
    // At stage 3, cells 2 and 3 are reached, 4 is next, 5 is the preview and 6 is none of these.
    // Cell 1 is First even when it is also the current stage, so that case goes before Reached.
    for (const Case& c :
         {Case{0, 3, StageCellKind::Teaser}, Case{1, 3, StageCellKind::First}, Case{1, 1, StageCellKind::First},
          Case{3, 3, StageCellKind::Reached}, Case{2, 3, StageCellKind::Reached}, Case{4, 3, StageCellKind::Next},
          Case{5, 3, StageCellKind::Preview}, Case{6, 3, StageCellKind::Other}})
        EXPECT_EQ(StageRules::KindOf(c.cell, c.stage), c.kind) << c.cell << " at stage " << c.stage;
}

TEST(StageListTest, TheNextStageIsScrolledToTheMiddleAndClampedAtTheEnds) {
    // Viewport 1000 high over content 3000 high: a child 1500 down sits in the middle at 1 - 1000 / 2000.
    EXPECT_FLOAT_EQ(StageRules::LocationValue(1000, 3000, -1500), 0.5f);
    // The formula gives 1 - (100 - 500) / 2000 = 1.2, which is clamped to 1.
    EXPECT_FLOAT_EQ(StageRules::LocationValue(1000, 3000, -100), 1.0f);   // near the top
    // The formula gives 1 - (2900 - 500) / 2000 = -0.2, which is clamped to 0.
    EXPECT_FLOAT_EQ(StageRules::LocationValue(1000, 3000, -2900), 0.0f);  // near the bottom
    // Content shorter than the viewport needs a case of its own: the divisor would be 800 - 1000 =
    // -200 and the formula would give 0.5.
    EXPECT_FLOAT_EQ(StageRules::LocationValue(1000, 800, -400), 1.0f);    // all in view
}

class StageChangeTest : public test::ScreenFixture {
protected:
    // The callbacks capture the fixture, so they must not outlive the test. The switch is stored
    // and not run, which leaves the moment the curtain has closed to the test.
    StageRules::Screens Screens() {
        StageRules::Screens screens;
        screens.closeAll = [this] { ++closed; };
        screens.openCurtain = [this](std::function<void()> switchScene) { curtain = std::move(switchScene); };
        return screens;
    }
    int closed = 0;
    // Empty until a stage change asks for the curtain, so an empty function also proves that none
    // was asked for.
    std::function<void()> curtain;
};

TEST_F(StageChangeTest, OpeningTheNextStageSpendsCatCoinsResetsCoinsQueuesThePopUpAndSwitchesBehindTheCurtain) {
    auto& pops = Watch<PopUIEventArgs>();
    auto& entered = Watch<MissionEnterStageEventArgs>();
    auto& scenes = Watch<ChangeSceneEventArgs>();
    const auto& stages = Module<DataStageTable>();
    const DRStage& two = stages.GetStageTableData(2)->Row();
    // The extra 7 must be left over, which shows that cat coins are really spent. The extra 123
    // coins below must vanish, because coins are set to the new stage's initial amount.
    User().catCoin = two.StageJellyCost + 7;
    User().coin = *engine::BigInt::Parse(two.StageGoldCost) + engine::BigInt(123);
    const int diamonds = User().diamond;

    ASSERT_TRUE(StageRules::OpenStage(*player, stages, 2, Screens()));
    EXPECT_EQ(User().stageId, 2);
    EXPECT_EQ(User().currentStage, 2);
    EXPECT_EQ(User().catCoin, 7);
    EXPECT_EQ(User().coin, *engine::BigInt::Parse(two.StageInitialGold));  // the price is a threshold
    EXPECT_EQ(User().diamond, diamonds + 50);                              // the stage's reward "1_2_50"
    EXPECT_TRUE(User().dicStageData.contains(2));
    EXPECT_EQ(closed, 1);
    ASSERT_TRUE(curtain);
    // A first delivery before the curtain runs would bring out a scene event that was queued too
    // early.
    Deliver();
    EXPECT_EQ(scenes.size(), 0u);  // the switch waits for the curtain
    curtain();
    Deliver();
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops.events[0].EnumForm, EnumUIForm::UINewStageForm);
    EXPECT_FALSE(pops.events[0].IsQuickPop);
    ASSERT_NE(pops.events[0].FormParam, nullptr);
    ASSERT_NE(pops.events[0].FormParam->As<UINewStageParam>(), nullptr);
    EXPECT_EQ(pops.events[0].FormParam->As<UINewStageParam>()->StageId, 2);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered.events[0].StageId, 2);
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes.events[0].SceneId, two.SceneId);
}

TEST_F(StageChangeTest, ShortCoinsOrCatCoinsChangeNothing) {
    const auto& stages = Module<DataStageTable>();
    const DRStage& two = stages.GetStageTableData(2)->Row();
    for (bool shortOfCatCoins : {true, false}) {
        // In each pass one currency is a single unit short and the other exactly enough, so each
        // refusal has just one cause.
        User().catCoin = two.StageJellyCost - (shortOfCatCoins ? 1 : 0);
        User().coin = *engine::BigInt::Parse(two.StageGoldCost) - engine::BigInt(shortOfCatCoins ? 0 : 1);
        const engine::BigInt coins = User().coin;
        EXPECT_FALSE(StageRules::OpenStage(*player, stages, 2, Screens()));
        EXPECT_EQ(User().stageId, 1);
        EXPECT_EQ(User().coin, coins);
        EXPECT_EQ(User().catCoin, two.StageJellyCost - (shortOfCatCoins ? 1 : 0));
    }
    EXPECT_EQ(closed, 0);
    // A refused change must not touch the screens either: nothing is closed and no curtain is
    // requested.
    EXPECT_FALSE(curtain);
}

TEST_F(StageChangeTest, AStageOpenedBeforeKeepsItsRecordAndItsCoins) {
    const auto& stages = Module<DataStageTable>();
    const DRStage& two = stages.GetStageTableData(2)->Row();
    // An existing record for stage 2 is what marks it as opened before; the machine at level 4
    // shows whether that record survives.
    User().dicStageData[2].dicMachine.try_emplace(202, MachineBaseData(4, 202));
    // Both amounts are exactly the price, which is enough to open the stage.
    User().catCoin = two.StageJellyCost;
    User().coin = *engine::BigInt::Parse(two.StageGoldCost);
    const engine::BigInt coins = User().coin;
    ASSERT_TRUE(StageRules::OpenStage(*player, stages, 2, Screens()));
    // Unlike a first opening, a return neither takes the coins nor resets them to the initial
    // amount.
    EXPECT_EQ(User().coin, coins);
    EXPECT_EQ(User().dicStageData.at(2).dicMachine.at(202).level, 4);
}

}  // namespace
