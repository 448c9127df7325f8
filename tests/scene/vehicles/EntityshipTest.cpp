// The cargo ship on the first stage's real routes: trips, loading, unloading, sleep and taps.
#include "scene/vehicles/Entityship.h"

#include "config/ProductionData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "framework/events/GuideEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/VehicleEvents.h"
#include "player/CarTool.h"
#include "player/ManagerCardTool.h"
#include "scene/vehicles/VehicleKit.h"

using namespace Varnok;

namespace {

// Runs one or two cargo ships frame by frame while they move goods from ponds 1 to 5 to storage 6,
// sleep, wake or wait. A test writes the ship's record and, where needed, the stock, then shows
// the ship. Results come from the storages, the load saved in the record and the ship's own
// fields, which have to agree. Ships share the static list CarController::shipMoving, where a
// target is reserved while a ship heads for it. What takes game time is awaited with RunUntil,
// which gives false at its time limit.
class EntityshipTest : public vehicle_kit::VehicleWorld {
protected:
    void SetUp() override {
        VehicleWorld::SetUp();
        StageRoutes(1);
        for (int pond = 1; pond <= 5; ++pond) Capacity(pond, 30);
        Capacity(6, 40);
        CarBaseData& ship = Car(1001);
        // Smaller than the 7 goods that two of the tests stock, so one trip cannot carry them all.
        ship.capactity = 5;
        // Automation keeps the ship awake by default; the tests about sleep switch it off in the
        // record before Show.
        ship.automation = true;
    }
    /// Goods that left the ponds: on board or at the quay.
    int Moved() { return Count(6) + int(Car(1001).haveFish[0].size()); }
};

TEST_F(EntityshipTest, CarriesCaughtFishFromThePondsToTheQuayAndParks) {
    Stock(2, 3);
    Stock(4, 4);
    Entityship& ship = Show<Entityship>(1001, 0);
    ASSERT_TRUE(ship.AtHome());
    EXPECT_EQ(ship.PutStorage(), 6);
    bool once = true;
    ASSERT_TRUE(RunUntil(
        [&] {
            // One bad step leaves the flag false for the rest of the run, so a good that is in two
            // places for a moment is still reported at the end.
            once = once && EachGoodOnce();
            // Waiting for the ship to be parked, not just for the seventh good, lets the checks
            // below see the reservation list after the trip has ended.
            return Count(6) == 7 && ship.shipState == ShipState::none && ship.AtHome();
        },
        600, 0.05f));
    EXPECT_TRUE(once) << "a good was in two places";
    EXPECT_EQ(Count(2) + Count(4), 0);
    EXPECT_TRUE(Car(1001).haveFish[0].empty());
    EXPECT_EQ(player->userData().allGetFish, 7);
    EXPECT_TRUE(CarController::shipMoving.empty());
    Frame(0.05f);
    EXPECT_EQ(ship.CurrentClip(), "chuan_02");
}

TEST_F(EntityshipTest, LoadsNoMoreThanItsCapacityAndComesBackForTheRest) {
    Stock(3, 7);
    Entityship& ship = Show<Entityship>(1001, 0);
    int most = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            most = std::max(most, int(ship.haveFishCommodityData.size()));
            // Compared at every step, so the slot counter may not lag behind the load during
            // loading or unloading either.
            EXPECT_EQ(ship.slotNum, int(ship.haveFishCommodityData.size()));
            return Count(6) == 7;
        },
        900, 0.05f));
    // Seven goods go as 5 and then 2. Equality also shows that the hold is really filled before
    // the ship turns back.
    EXPECT_EQ(most, 5);
}

TEST_F(EntityshipTest, ShowsItsSavedLoadAgainAndUnloadsIt) {
    // The load is written into the record before the ship exists, so Show finds it as a saved one.
    auto& load = Car(1001).haveFish[0];
    for (int i = 0; i < 3; ++i) {
        auto good = std::make_unique<FishCommodityData>();
        // Ids 500 to 502 in rising order let the checks tell the bottom of the stack from its top.
        good->id = 500 + i;
        good->fishId = 1;
        good->state = FishCommodityState::Freeze;
        load.push_back(std::move(good));
    }
    Entityship& ship = Show<Entityship>(1001, 0);
    EXPECT_EQ(ship.slotNum, 3);
    ASSERT_EQ(ship.haveFishCommodityData.size(), 3u);
    EXPECT_EQ(ship.haveFishCommodityData[0]->id, 500);
    // With nothing in the ponds it sails the first circle to unload what it carries.
    ASSERT_TRUE(RunUntil([&] { return Count(6) == 3; }, 600, 0.05f));
    // Unloading takes 502, 501 and then 500, so the good that was at the bottom on board arrives
    // last and ends at the back of the storage.
    EXPECT_EQ(Stage().dicCommodity[6].back()->id, 500);  // the top of the stack goes first
}

TEST_F(EntityshipTest, StaysParkedWithNothingToCarry) {
    Entityship& ship = Show<Entityship>(1001, 0);
    RunUntil([] { return false; }, 5, 0.05f);
    EXPECT_EQ(ship.shipState, ShipState::none);
    EXPECT_TRUE(ship.AtHome());
}

TEST_F(EntityshipTest, FallsAsleepShowsItAndWakesOnATap) {
    CarBaseData& record = Car(1001);
    record.automation = false;
    record.wakeTime = 2;
    // One second is left on the countdown, so the wait of 1.5 seconds below takes it past zero.
    record.wakeNowTime = 1;
    record.wakeUpState = true;
    Entityship& ship = Show<Entityship>(1001, 0);
    int guides = 0, changes = 0, wakes = 0;
    // The counter comes in by reference, so the handler raises the caller's own variable and one
    // helper serves three events.
    auto count = [](int& n) {
        return engine::EventHandler::From([&n](engine::EventSender, engine::EventArgs&) { ++n; });
    };
    services.events.Subscribe(TriggerGuideEventArgs::EventId(), count(guides));
    services.events.Subscribe(CarStateChangedEventArgs::EventId(), count(changes));
    services.events.Subscribe(WakeUpCarEventArgs::EventId(), count(wakes));
    player->openGuide = true;
    RunUntil([] { return false; }, 1.5f, 0.05f);
    EXPECT_TRUE(ship.isSleep);
    EXPECT_TRUE(ship.GetIsSleep());
    EXPECT_FALSE(record.wakeUpState);
    EXPECT_LT(record.wakeNowTime, 0);
    // The ship sleeps on for several frames after the change, yet the event is sent once.
    EXPECT_EQ(changes, 1);
    EXPECT_GT(guides, 0);
    engine::Node* sleeping = ship.GetNode().FindDeep("car_sleeping");
    engine::Node* awake = ship.GetNode().FindDeep("car_wakeUp");
    // Both nodes are read through pointers below, so a missing one must stop the test here.
    ASSERT_TRUE(sleeping && awake);
    EXPECT_TRUE(sleeping->ActiveSelf());
    EXPECT_FALSE(awake->ActiveSelf());
    // Asleep, goods do not wake it.
    Stock(1, 2);
    RunUntil([] { return false; }, 1, 0.05f);
    EXPECT_TRUE(ship.AtHome());

    // A quick tap wakes it, also while a tutorial step runs; then it goes to work.
    SceneGuide::isGuiding = [] { return true; };
    SceneGuide::funcId = [] { return 1; };
    ship.OnPress();
    // The press lasts 0.05 seconds, which counts as a tap; the next test shows that 0.25 is too
    // long.
    Frame(0.05f);
    ship.OnRelease();
    Frame(0.05f);
    SceneGuide::isGuiding = nullptr;
    SceneGuide::funcId = nullptr;
    EXPECT_EQ(wakes, 1);
    EXPECT_FALSE(ship.isSleep);
    EXPECT_TRUE(record.wakeUpState);
    // Waking refills the countdown from wakeTime. The tolerance leaves room for one frame of 0.05
    // that may already have been taken off.
    EXPECT_NEAR(record.wakeNowTime, 2, 0.06);
    EXPECT_TRUE(awake->ActiveSelf());
    EXPECT_FALSE(sleeping->ActiveSelf());
    // The two goods stocked while it slept are what it now sails for.
    EXPECT_TRUE(RunUntil([&] { return !ship.AtHome(); }, 3, 0.05f));
}

TEST_F(EntityshipTest, SlowOrDraggedPressesAreNotTaps) {
    CarBaseData& record = Car(1001);
    record.automation = false;
    record.wakeUpState = false;
    Entityship& ship = Show<Entityship>(1001, 0);
    int wakes = 0;
    services.events.Subscribe(WakeUpCarEventArgs::EventId(),
                              engine::EventHandler::From([&](engine::EventSender, engine::EventArgs&) { ++wakes; }));
    ship.OnPress();
    // The first gesture fails on time alone, since nothing moves during it.
    Frame(0.25f);
    ship.OnRelease();
    ship.OnPress();
    // No frame passes in this gesture, so it is the camera's shift of half a unit that rules it
    // out.
    camera.position.x += 0.5f;
    ship.OnRelease();
    // A press that began on a screen widget.
    engine::InputEvent down;
    down.kind = engine::InputEvent::Kind::Pointer;
    down.phase = engine::PointerPhase::Down;
    pointer.Feed(down, true);
    ship.OnPress();
    ship.OnRelease();
    Frame(0.05f);
    EXPECT_EQ(wakes, 0);
    EXPECT_TRUE(ship.isSleep);
}

TEST_F(EntityshipTest, AnAutomatedShipIsAwakeAtShowWhateverItsSavedState) {
    CarBaseData& record = Car(1001);
    record.automation = true;
    record.wakeUpState = false;
    // A cleared flag and a countdown below zero describe a sleeping ship; automation has to win
    // over both.
    record.wakeNowTime = -5;
    Entityship& ship = Show<Entityship>(1001, 0);
    EXPECT_FALSE(ship.isSleep);
    EXPECT_TRUE(record.wakeUpState);
    RunUntil([] { return false; }, 1, 0.05f);
    EXPECT_FALSE(ship.isSleep);
    EXPECT_FLOAT_EQ(record.wakeNowTime, -5);  // automation holds the countdown
}

TEST_F(EntityshipTest, TwoShipsShareTheOnlyPondWithGoods) {
    // Twelve goods at 5 a load need at least three loads, so one ship has to sail again.
    Stock(5, 12);
    Entityship& first = Show<Entityship>(1001, 0);
    Entityship& second = Show<Entityship>(1001, 1);
    ASSERT_FALSE(CarController::SamePoint(first.carSleepPosInfo.pos, second.carSleepPosInfo.pos));
    ASSERT_TRUE(RunUntil([&] { return first.targetFishPondIndex == 5 && second.targetFishPondIndex == 5; }, 5, 0.05f));
    EXPECT_EQ(CarController::shipMoving, (std::vector<int>{5}));  // the second holds no reservation
    ASSERT_TRUE(RunUntil([&] { return Count(6) == 12; }, 900, 0.05f));
    EXPECT_TRUE(EachGoodOnce());
}

TEST_F(EntityshipTest, WaitsAtTheEndOfItsCircleWhileEverySlotIsTaken) {
    Stock(1, 2);
    CarController::shipMoving = {6, 7};  // other ships hold both slots
    Entityship& ship = Show<Entityship>(1001, 0);
    // Both goods on board and a target of -1 mean that loading is over and no next place has been
    // found.
    ASSERT_TRUE(RunUntil([&] { return ship.haveFishCommodityData.size() == 2u && ship.targetFishPondIndex == -1; }, 300,
                         0.05f));
    RunUntil([] { return false; }, 3, 0.05f);
    EXPECT_EQ(ship.shipState, ShipState::take);
    EXPECT_EQ(ship.CurrentClip(), "chuan_02");
    EXPECT_EQ(Count(6), 0);
    // Freeing one of the two slots is enough for the waiting ship to go on.
    CarController::RemoveShipMoingPos(7);
    ASSERT_TRUE(RunUntil([&] { return Count(6) == 2; }, 120, 0.05f));
}

TEST_F(EntityshipTest, AShipThatFallsAsleepAtWorkFinishesItsTripAndParks) {
    CarBaseData& record = Car(1001);
    record.automation = false;
    record.wakeTime = 30;
    record.wakeNowTime = 30;
    record.wakeUpState = true;
    Stock(5, 4);
    Entityship& ship = Show<Entityship>(1001, 0);
    ASSERT_TRUE(RunUntil([&] { return !ship.haveFishCommodityData.empty(); }, 300, 0.05f));
    // Less than one step of 0.05, so the next frame ends the ship's waking time while it has goods
    // on board.
    ship.wakeTime = 0.01f;  // the timer runs out during loading
    ASSERT_TRUE(RunUntil([&] { return ship.isSleep; }, 1, 0.05f));
    ASSERT_TRUE(RunUntil([&] { return ship.GetIsSleep() && ship.shipState == ShipState::none; }, 300, 0.05f));
    // Sleep can come before the pond is empty, so the four goods may be split between pond and
    // quay, but none may be lost.
    EXPECT_EQ(Count(6) + Count(5), 4);  // the load was put down before it parked
    EXPECT_TRUE(record.haveFish[0].empty());
    // Switching the manager's automation on wakes it.
    player->userData().dicManagerCards.at(ship.vehicleData->Row().ManagerId).autoState = AutoState::on;
    // The event carries just the manager's id, so the card's state is changed before it is fired.
    services.events.Fire(nullptr, ManagerAotuStateChangedEventArgs::Create(ship.vehicleData->Row().ManagerId));
    Frame(0.05f);
    EXPECT_FALSE(ship.isSleep);
    EXPECT_TRUE(record.automation);
}

}  // namespace
