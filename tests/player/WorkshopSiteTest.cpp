// The workshop site on the player module: its unlock, two construction steps, the material stock
// and the blueprints, on the hand-made tables of the workshop world.

#include <gtest/gtest.h>

#include <limits>

#include "framework/RedPointData.h"
#include "player/WorkshopFixture.h"

using namespace Varnok;

namespace {

class WorkshopSiteTest : public test::WorkshopWorld {
protected:
    WorkshopStepState State(int step) { return Player().GetWorkshopBuildStepState(step); }
    std::string Message(const std::function<void()>& call) {
        try {
            call();
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }
};

using Build = std::vector<std::pair<int, int>>;

}  // namespace

TEST_F(WorkshopSiteTest, TheSiteUnlocksWithMachine202AndIsBuiltInTwoSteps) {
    Start();
    User().dicStageData[1];
    EnterLevel();
    EXPECT_EQ(User().workshopBuildInfo, (Build{{1, 0}}));
    EXPECT_TRUE(scene.bubble);
    EXPECT_EQ(scene.shownAt.x, 41.22f);
    EXPECT_FALSE(Player().IsWorkshopUnlock());
    EXPECT_EQ(State(1), WorkshopStepState::WaitCondition);
    EXPECT_EQ(State(2), WorkshopStepState::Hide);

    // The machine-built mission event reaches the site through the workshop data module, once.
    ClearFired();
    for (int machine : {201, 202, 202}) services->events.Fire(this, MissionMachineUnlockEventArgs::Create(machine));
    services->events.Update();
    EXPECT_TRUE(Player().IsWorkshopUnlock());
    EXPECT_EQ(Fired<WorkshopUnlockEventArgs>(), 1);
    EXPECT_EQ(Fired<TriggerGuideEventArgs>(), 1);

    // 30 wood units need 7 goods; goods beyond the need are lost, the event tells all 10.
    EXPECT_EQ(Player().GetStepInfo(1), (std::pair{0, 7}));
    Player().AddBuildWorkshopStepMaterials(10);
    EXPECT_EQ(User().workshopBuildInfo, (Build{{1, 7}}));
    EXPECT_EQ(Player().GetBuildingNeedWoodCount(), 0);
    EXPECT_EQ(Fired<WorkshopAddMaterialEventArgs>(), 1);
    EXPECT_EQ(State(1), WorkshopStepState::WaitCondition);

    // With a skip cool-down of 0, two skips of 400 seconds leave a 600-second step 200 seconds over.
    Player().BeginBuildWorkshopStep(1);
    EXPECT_EQ(State(1), WorkshopStepState::Building);
    Player().SkipBuildingTime(1);
    EXPECT_EQ(State(1), WorkshopStepState::Building);
    Player().SkipBuildingTime(1);
    EXPECT_EQ(Player().GetUserDataEventTicks(Player().GetBuildEndEventKey(1), 0),
              PlayerTime::NowTicks() - 200 * kSecond);
    EXPECT_EQ(Player().GetUserDataEventTicks("workshop_build_ad_coolend_ticks_key", 0), PlayerTime::NowTicks());
    EXPECT_EQ(State(1), WorkshopStepState::BuildingEnd);
    ClearFired();
    Player().CompleteWorkshopStep();
    EXPECT_EQ(User().workshopBuildInfo, (Build{{1, 7}, {2, 0}}));
    EXPECT_EQ(Fired<MissionBuildWorkshopEventArgs>(), 1);
    EXPECT_EQ(Fired<WorkshopBuildingRefreshEventArgs>(), 1);
    EXPECT_EQ(State(1), WorkshopStepState::Completed);

    // Step 2 waits for stage 2; completing it early raises and changes nothing.
    EXPECT_EQ(State(2), WorkshopStepState::Lock);
    EXPECT_EQ(Message([&] { Player().CompleteWorkshopStep(); }),
              "install, but progress is not enough, step = 2, progress = 0");
    EXPECT_EQ(User().workshopBuildInfo.size(), 2u);
    User().stageId = 2;
    User().dicStageData[2];
    EXPECT_EQ(State(2), WorkshopStepState::WaitCondition);
    Player().AddBuildWorkshopStepMaterials(60);
    EXPECT_EQ(Player().GetNewestStepInfo(), (std::pair{2, 50}));
    Player().BeginBuildWorkshopStep(2);
    Advance(900);
    EXPECT_EQ(State(2), WorkshopStepState::BuildingEnd);  // the deadline itself counts as over
    EXPECT_FALSE(Player().IsWorkshopOpened());
    Player().CompleteWorkshopStep();
    EXPECT_TRUE(Player().IsWorkshopOpened());
    EXPECT_EQ(Player().GetWorkshopBuildingStep(), 3);
    EXPECT_EQ(State(2), WorkshopStepState::Completed);

    EXPECT_EQ(Message([&] { Player().GetConfigNeedWoodCount(3); }), "woodNeedKey is not exist, step = 3");
    EXPECT_EQ(Message([&] { Player().GetConfigBuildStepTime(0); }), "buildStepTimeKey is not exist, step = 0");

    // A restart shows the restaurant without its bubble.
    Restart();
    EnterLevel();
    EXPECT_FALSE(scene.bubble);
}

TEST_F(WorkshopSiteTest, TheStockIsCountedAgainstTheManagersCapacity) {
    Start();
    EXPECT_EQ(Player().GetWorkshopStorageCapacity(), 0);
    Card(25, 24, 80);
    EXPECT_EQ(Player().GetWorkshopStorageCapacity(), 80);
    EXPECT_EQ(Player().GetWorkshopStorageBaseCapacity(), 80);

    Player().AddWorkshopSandingFish(100);  // the stock may pass the capacity
    EXPECT_EQ(Player().GetWorkshopStorageMatCount(0), 100);
    EXPECT_EQ(Fired<PlayerWorkshopSandingFishChangeEventArgs>(), 1);
    Player().CostWorkshopStorageMat(0, 30);
    User().nail = 3;
    User().paint = 80;
    Player().CostWorkshopStorageMat(1, 5);  // more than the stock: ignored
    Player().CostWorkshopStorageMat(2, 1);
    EXPECT_EQ(Player().GetWorkshopStorageMatCount(0), 70);
    EXPECT_EQ(Player().GetWorkshopStorageMatCount(1), 3);
    EXPECT_EQ(Player().GetWorkshopStorageMatCount(2), 79);
    EXPECT_EQ(Player().GetWorkshopStorageMatCount(3), 0);

    User().paint = 80;
    EXPECT_FALSE(Player().IsWorkshopStorageMatFull(4));
    EXPECT_TRUE(Player().IsWorkshopStorageMatFull(5));
    EXPECT_FALSE(Player().IsWorkshopStorageMatFull(1));
    EXPECT_FALSE(Player().IsWorkshopStorageAllFull());
    User().nail = 80;
    User().workshopSandingFish = 80;
    EXPECT_TRUE(Player().IsWorkshopStorageAllFull());
}

TEST_F(WorkshopSiteTest, TheStockAndTheDeliveredWoodHoldAtTheEndsOfTheirRange) {
    Start();
    constexpr int kMost = std::numeric_limits<int>::max();
    Player().AddWorkshopSandingFish(kMost);
    Player().AddWorkshopSandingFish(1);
    EXPECT_EQ(Player().GetWorkshopStorageMatCount(0), kMost);
    Player().AddBuildWorkshopStepMaterials(kMost);
    Player().AddBuildWorkshopStepMaterials(kMost);
    const auto& [step, wood] = User().workshopBuildInfo.back();
    EXPECT_EQ(wood, Player().GetConfigNeedWoodCount(step)) << "full, not wrapped below zero";
}

TEST_F(WorkshopSiteTest, BlueprintsUnlockForCatCoinsOnceTheirPrerequisiteIsCookedOftenEnough) {
    Start();
    OpenWorkshopPlayer();
    EnterLevel();
    using Infos = engine::OrderedMap<int, std::pair<int, bool>>;
    EXPECT_EQ(User().dicWorkshopBlueprintInfo, (Infos{{1, {0, true}}, {2, {0, false}}, {3, {0, false}}}));

    // Blueprint 2 costs 50 cat coins once blueprint 1 was cooked twice.
    User().catCoin = 100;
    EXPECT_FALSE(Player().CanUnlockBlueprint(2));
    User().dicWorkshopBlueprintInfo[1].first = 2;
    User().catCoin = 49;
    EXPECT_FALSE(Player().CanUnlockBlueprint(2));
    ClearFired();
    Player().UnlockBlueprint(2);
    EXPECT_FALSE(Player().IsBluePrintItemUnlock(2));
    EXPECT_EQ(Fired<WorkshopBlueprintUnlockEventArgs>(), 0);

    User().catCoin = 100;
    Player().UnlockBlueprint(2);
    EXPECT_TRUE(Player().IsBluePrintItemUnlock(2));
    EXPECT_EQ(User().catCoin, 50);
    EXPECT_EQ(Player().GetBlueprintBuildCount(1), 2);
    EXPECT_EQ(Fired<WorkshopBlueprintUnlockEventArgs>(), 1);
    EXPECT_EQ(Fired<WorkshopOrderCreateEventArgs>(), 1);  // a new board that may offer it

    // A blueprint added to the table later is free only past its prerequisite's count.
    User().dicWorkshopBlueprintInfo = {{1, {0, true}}, {2, {3, true}}};
    Player().InitWorkshopBlueprintInfo();
    EXPECT_FALSE(Player().IsBluePrintItemUnlock(3));
    User().dicWorkshopBlueprintInfo = {{1, {0, true}}, {2, {4, true}}};
    Player().InitWorkshopBlueprintInfo();
    EXPECT_TRUE(Player().IsBluePrintItemUnlock(3));
    EXPECT_EQ(Player().GetBlueprintBuildCount(3), 0);
}

TEST_F(WorkshopSiteTest, TheBadgesAskTheBlueprintsAndTheStockOfThePlayerModule) {
    Start();
    OpenWorkshopPlayer();
    EnterLevel();
    Player().InitWorkshopRedPoints();
    for (int id : {1, 2, 3}) ASSERT_TRUE(Player().GetBlueprintRedPointData(id)) << id;
    EXPECT_FALSE(Player().GetBlueprintRedPointData(4));
    RedPointData& blueprint1 = *Player().GetBlueprintRedPointData(1);
    RedPointData& blueprint2 = *Player().GetBlueprintRedPointData(2);
    RedPointData& storage = *Player().GetWorkshopStorageRedPointData();

    // Blueprint 1 is open already; blueprint 2 lights once it can be bought, and goes out when bought.
    EXPECT_FALSE(blueprint1.IsRedPointActive());
    EXPECT_FALSE(blueprint2.IsRedPointActive());
    User().dicWorkshopBlueprintInfo[1].first = 2;
    User().catCoin = 50;
    EXPECT_TRUE(blueprint2.IsRedPointActive());
    Player().UnlockBlueprint(2);
    EXPECT_FALSE(blueprint2.IsRedPointActive());

    // The stock badge lights only when wood, nails and paint all reach the capacity of 80.
    EXPECT_FALSE(storage.IsRedPointActive());
    User().nail = 80;
    EXPECT_FALSE(storage.IsRedPointActive());
    User().paint = 80;
    EXPECT_TRUE(storage.IsRedPointActive());
    User().workshopSandingFish = 79;
    EXPECT_FALSE(storage.IsRedPointActive());
}
