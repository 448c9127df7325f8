// The goods cars on the first stage's real routes: loading, the saved load, plans and choices.
#include "scene/vehicles/GoodsCars.h"

#include "engine/anim/SkeletonRenderer.h"
#include "player/MachineBaseData.h"
#include "scene/vehicles/VehicleKit.h"

using namespace Varnok;

namespace {

class GoodsCarsTest : public vehicle_kit::VehicleWorld {
protected:
    void SetUp() override {
        VehicleWorld::SetUp();
        StageRoutes(1);
        for (int storage : {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 30}) Capacity(storage, 10);
    }
    void Build(int machineId) { Stage().dicMachine.try_emplace(machineId, MachineBaseData(0, machineId)); }
};

TEST_F(GoodsCarsTest, TheQuayCarFeedsBothDebarkersAndKeepsEachGoodInOnePlace) {
    Build(101);
    Build(102);
    Car(1002).capactity = 4;
    Stock(6, 6);
    Entityqiche1002& car = Show<Entityqiche1002>(1002, 0);
    bool once = true;
    ASSERT_TRUE(RunUntil(
        [&] {
            once = once && EachGoodOnce();
            return Count(7) + Count(9) == 6 && car.Parked();
        },
        600, 0.05f));
    EXPECT_TRUE(once) << "a good was in two places";
    EXPECT_GT(Count(7), 0);
    EXPECT_GT(Count(9), 0);
    EXPECT_EQ(car.haveNum, 0);
    EXPECT_TRUE(Car(1002).haveFish[0].empty());
}

TEST_F(GoodsCarsTest, ATakenGoodJoinsTheSavedLoadAtOnceAndTheStackWhenShown) {
    Car(1003).capactity = 4;
    player->openGuide = false;  // tutorial off: group 103 counts as finished
    Stock(8, 3);
    Entityqiche1003& car = Show<Entityqiche1003>(1003, 0);
    auto& load = Car(1003).haveFish[0];
    ASSERT_TRUE(RunUntil([&] { return !load.empty(); }, 120, 0.02f));
    EXPECT_EQ(load.size(), 1u);
    EXPECT_TRUE(car.haveFishCommodityData.empty());  // its sprite is on its way
    Frame(0.001f);
    Frame(0.001f);
    EXPECT_EQ(car.haveFishCommodityData.size(), 1u);
    EXPECT_EQ(load.size(), 1u) << "the good was added to the saved load again";
}

TEST_F(GoodsCarsTest, ASavedLoadIsShownAgainWithoutGrowing) {
    auto& load = Car(1004).haveFish[0];
    for (int i = 0; i < 3; ++i) {
        auto good = std::make_unique<FishCommodityData>();
        good->id = 700 + i;
        good->fishId = 1;
        good->state = FishCommodityState::Debarker;
        load.push_back(std::move(good));
    }
    Entityqiche1004& car = Show<Entityqiche1004>(1004, 0);
    EXPECT_EQ(car.haveNum, 3);
    EXPECT_FALSE(car.isReady);
    ASSERT_TRUE(RunUntil([&] { return car.isReady; }, 1));
    EXPECT_EQ(car.haveFishCommodityData.size(), 3u);
    EXPECT_EQ(load.size(), 3u);
    EXPECT_EQ(car.z, 3);
}

TEST_F(GoodsCarsTest, SpeedFollowsTheMultiplierAndPauseHoldsTheCar) {
    CarBaseData& record = Car(1002);
    record.speed = record.baseSpeed;
    Entityqiche1002& car = Show<Entityqiche1002>(1002, 0);
    player->userData().speedUpValueByAdBooster = 2;
    car.SpeedUp();
    EXPECT_FLOAT_EQ(car.speed, 2);
    engine::Vec3 start = car.Position();
    car.carPosInfo.pos = start + engine::Vec3{4, 0, 0};
    car.GotoPos();
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_NEAR(car.Position().x, start.x + 4, 1e-3);
    car.Pause();
    EXPECT_EQ(car.speed, 0);
    EXPECT_EQ(car.Skeleton()->State().timeScale, 0);
    car.carPosInfo.pos = start;
    car.GotoPos();  // held until the level resumes
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_NEAR(car.Position().x, start.x + 4, 1e-3);
    car.Resume();
    EXPECT_FLOAT_EQ(car.Skeleton()->State().timeScale, 2);
    for (int i = 0; i < 11; ++i) Frame(0.1f);
    EXPECT_NEAR(car.Position().x, start.x, 1e-3);
}

}  // namespace
