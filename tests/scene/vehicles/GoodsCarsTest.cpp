// The goods cars on the first stage's real routes: loading, the saved load, plans and choices.
#include "scene/vehicles/GoodsCars.h"

#include "engine/anim/SkeletonRenderer.h"
#include "player/MachineBaseData.h"
#include "scene/vehicles/VehicleKit.h"

using namespace Varnok;

namespace {

// Runs the goods cars 1002 to 1005 on the stage's routes and checks the points they visit, how
// they split and count loads, what they reserve and how they are shown. Some tests call a planning
// method on fields set by hand; others stock storages and let frames carry the goods. A load is
// held twice, in the record's haveFish and in the car's own list of shown goods, and the two may
// differ while a good is on its way. Copies of one kind share the record's carGoingIndex, so the
// order in which copies are shown and planned matters.
class GoodsCarsTest : public vehicle_kit::VehicleWorld {
protected:
    void SetUp() override {
        VehicleWorld::SetUp();
        StageRoutes(1);
        for (int storage : {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 30}) Capacity(storage, 10);
    }
    // A machine that is already built is left as it is, because try_emplace does nothing for an
    // existing key.
    void Build(int machineId) { Stage().dicMachine.try_emplace(machineId, MachineBaseData(0, machineId)); }
    /// A put storage with room for `room` more goods of weight 2, holding `held` goods.
    void Room(int storageId, int room, int held) {
        Capacity(storageId, room + held);
        // Emptied first, so that repeated calls for one storage do not add up. Room(7, 10, 1)
        // gives a capacity of 11 with one good in it, whatever was there before.
        Stage().dicCommodity[storageId].clear();
        Stock(storageId, held);
    }
    /// The first copy of a goods car that reserves or reads goods (1002, 1004 or 1005), shown.
    EntityGoodsCar* ShowGoodsCar(int id) {
        // Show needs the concrete class at compile time, so the id is matched by hand. An id
        // outside the three, 1003 included, gives null.
        if (id == 1002) return &Show<Entityqiche1002>(id, 0);
        if (id == 1004) return &Show<Entityqiche1004>(id, 0);
        if (id == 1005) return &Show<Entityqiche1005>(id, 0);
        return nullptr;
    }
};

/// The points a car's cursor takes, without repeats, until `done`.
template <class Car, class F>
std::vector<engine::Vec3> GoodsCarsWalk(vehicle_kit::VehicleWorld& world, Car& car, F done) {
    std::vector<engine::Vec3> walked;
    world.RunUntil(
        [&] {
            // The empty check has to come first, since back() needs an element. It also makes the
            // starting point the first entry.
            if (walked.empty() || !CarController::SamePoint(walked.back(), car.carPosInfo.pos))
                walked.push_back(car.carPosInfo.pos);
            // Asked after the point is recorded, so the place where the car finishes is part of
            // the walk.
            return done();
        },
        300, 0.05f);
    // The walk is returned even when the time limit ends it; the caller finds that out by
    // comparing it with the expected points.
    return walked;
}

// In the walks below, list 0 holds take points, list 1 lane points, list 2 put points and list 3
// parking spots. The index is not checked, so k must exist in that list.
engine::Vec3 P(int vehicleId, int list, int k) {
    return CarController::Points(vehicleId, list)[std::size_t(k)];
}

TEST_F(GoodsCarsTest, AWasherCopyWalksItsOwnLanePoints) {
    Build(201);
    Capacity(11, 10);
    Room(12, 5, 0);
    CarController::GetAvailableSleepPos(1004);
    CarController::GetAvailableSleepPos(1004);  // copy 1 gets the third spot
    Entityqiche1004& car = Show<Entityqiche1004>(1004, 1);
    ASSERT_TRUE(CarController::SamePoint(car.carSleepPosInfo.pos, P(1004, 3, 2)));
    // Stocked after the parking spot has been checked, so the walk begins with the car at rest.
    Stock(11, 1, 2);
    auto walked = GoodsCarsWalk(*this, car, [&] { return Count(12) == 1 && car.Parked(); });
    // Copy 1 leaves its spot by lane points 8 and 3 for take point 1, returns to 3, goes by lane
    // point 0 to put point 0, and comes home through 0 and 8.
    std::vector<engine::Vec3> want{P(1004, 3, 2), P(1004, 1, 8), P(1004, 1, 3), P(1004, 0, 1), P(1004, 1, 3),
                                   P(1004, 1, 0), P(1004, 2, 0), P(1004, 1, 0), P(1004, 1, 8), P(1004, 3, 2)};
    // The loop indexes both lists, so a difference in length must stop the test before it.
    ASSERT_EQ(walked.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(CarController::SamePoint(walked[i], want[i])) << i;
}

TEST_F(GoodsCarsTest, TheYardTruckCrossesThroughItsParkingSpot) {
    Build(101);
    Capacity(11, 10);
    Stock(8, 1, 2);
    Entityqiche1003& car = Show<Entityqiche1003>(1003, 0);
    auto walked = GoodsCarsWalk(*this, car, [&] { return Count(11) == 1 && car.Parked(); });
    // Take point 0 via lane 0, out by lane 0, across the spot to lane 2 and the put point, then home.
    std::vector<engine::Vec3> want{P(1003, 3, 0), P(1003, 1, 0), P(1003, 0, 0), P(1003, 1, 0), P(1003, 3, 0),
                                   P(1003, 1, 2), P(1003, 2, 0), P(1003, 1, 2), P(1003, 3, 0)};
    ASSERT_EQ(walked.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(CarController::SamePoint(walked[i], want[i])) << i;
}

struct PlanCase {
    const char* name;
    int load;
    std::vector<std::pair<int, int>> puts;  // (room, held) of each put storage
    // An index into the puts above, not a storage id: 0 stands for storage 7 and 1 for storage 9.
    int target;
    std::map<int, int> shares;  // empty: no shares
};

TEST_F(GoodsCarsTest, TheQuayCarPlansWhereItsLoadGoes) {
    Build(101);
    Build(102);
    Entityqiche1002& car = Show<Entityqiche1002>(1002, 0);
    // With 10 + 10 free, a load of 7 is split and the odd good goes to the first point, giving 4
    // and 3. With 3 + 2 free it is not split, and the point with room for 3 is chosen. In the last
    // case storage 9 is empty and gets all 5, although storage 7 has room for 6.
    const PlanCase cases[] = {
        {"neither empty, more room than load: equal shares", 7, {{10, 1}, {10, 1}}, 0, {{0, 4}, {1, 3}}},
        {"too little room in all: the most room", 7, {{3, 1}, {2, 1}}, 0, {}},
        {"room as large as the load: the first of the most", 9, {{4, 1}, {4, 1}}, 0, {}},
        {"an empty point takes the whole load", 5, {{6, 2}, {8, 0}}, 1, {{1, 5}}},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        Room(7, c.puts[0].first, c.puts[0].second);
        Room(9, c.puts[1].first, c.puts[1].second);
        car.haveNum = c.load;
        // Planning sets the state to put, so without this reset the check below could pass on the
        // result of the case before.
        car.shipState = ShipState::none;
        car.GetPutPosition();
        EXPECT_EQ(car.shipState, ShipState::put);
        EXPECT_EQ(car.targetFishPondIndex, c.target);
        // A plan with a single share, such as all 5 to point 1, also counts as shared.
        EXPECT_EQ(car.isMean, !c.shares.empty());
        if (!c.shares.empty()) {
            EXPECT_EQ(car.putNum, c.shares);
        }
    }
    // A put storage whose machine is not built is never planned.
    Stage().dicMachine.erase(101);
    Room(7, 10, 0);
    // Storage 9 is full with 10 of 10, and storage 7 has room but no machine, so there is nowhere
    // to go and the state stays none.
    Room(9, 0, 10);
    car.shipState = ShipState::none;
    car.GetPutPosition();
    EXPECT_EQ(car.shipState, ShipState::none);
}

TEST_F(GoodsCarsTest, WasherCopiesPlanDifferentPointsAndShareSmallLoads) {
    for (int machine : {201, 202, 203}) Build(machine);
    for (int storage : {12, 14, 16}) Room(storage, 5, 0);
    Entityqiche1004& first = Show<Entityqiche1004>(1004, 0);
    Entityqiche1004& second = Show<Entityqiche1004>(1004, 1);
    // The load is set by hand, with no goods behind it, since the test asks for the plan alone.
    first.haveNum = 2;
    first.GetPutPosition();
    EXPECT_EQ(first.targetFishPondIndex, 0);
    EXPECT_EQ(first.putNum, (std::map<int, int>{{0, 1}, {1, 1}}));  // the third point gets no share
    second.haveNum = 4;
    second.GetPutPosition();
    // All three points have equal room, but the first copy has reserved point 0, so this one moves
    // on to point 1.
    EXPECT_EQ(second.targetFishPondIndex, 1);
    // The list shows one target for each copy, in the order of planning; point 1 in the first
    // copy's shares was not reserved by it.
    EXPECT_EQ(Car(1004).carGoingIndex, (std::vector<int>{0, 1}));
}

TEST_F(GoodsCarsTest, HidingACopyFreesEveryReservationOfItsKindButNotOthers) {
    // The quay car only reads its list; the kinds that reserve lose theirs with any copy.
    const std::pair<int, bool> kinds[] = {{1002, false}, {1004, true}, {1005, true}};
    for (auto [id, clears] : kinds) {
        SCOPED_TRACE(id);
        EntityGoodsCar* car = ShowGoodsCar(id);
        // Written after the car is shown, so nothing done at show can change the list before the
        // hide.
        Car(id).carGoingIndex = {0, 2, 1};  // held by this copy and by others
        owner->HideEntity(car);
        Frame();
        EXPECT_EQ(Car(id).carGoingIndex.empty(), clears);
    }
}

TEST_F(GoodsCarsTest, EachGoodsCarStartsItsParkedClipOnceWhenShown) {
    const std::pair<int, const char*> kinds[] = {
        {1002, "supercar_front_idle"}, {1004, "supercar_front_idle"}, {1005, "supercar_back_idle"}};
    for (auto [id, clip] : kinds) {
        SCOPED_TRACE(id);
        EntityGoodsCar* car = ShowGoodsCar(id);
        ASSERT_TRUE(car && car->Skeleton());
        // Shown again from the pool, with every start on its skeleton counted.
        std::vector<std::string> starts;
        // The listener is set on the skeleton itself, so it is still there when the pool hands the
        // same car out again.
        car->Skeleton()->State().listeners.start = [&starts](engine::TrackEntry& entry) {
            starts.emplace_back(entry.Name());
        };
        owner->HideEntity(car);
        Frame();
        EntityGoodsCar* again = nullptr;
        if (id == 1002) again = &Show<Entityqiche1002>(id, 0);
        if (id == 1004) again = &Show<Entityqiche1004>(id, 0);
        if (id == 1005) again = &Show<Entityqiche1005>(id, 0);
        // Another car would have a skeleton without this listener, and the count below would say
        // nothing about it.
        ASSERT_EQ(again, car) << "the pool hands back the same car";
        Frame();
        // Comparing the whole list also catches a second start of the same clip, which a look at
        // the current clip would miss.
        EXPECT_EQ(starts, std::vector<std::string>{clip});
        // The listener refers to the local list, which ends with this pass of the loop while the
        // car lives on in the pool.
        car->Skeleton()->State().listeners.start = nullptr;
        owner->HideEntity(car);
        Frame();
    }
}

TEST_F(GoodsCarsTest, ShuttingDownLeavesTheRecordsReservationsAlone) {
    // The game's data modules end before its entities, so a hide at shutdown must not reach the record.
    Show<Entityqiche1004>(1004, 0);
    Car(1004).carGoingIndex = {0, 2, 1};
    entities->Shutdown();
    // An ordinary hide of this kind empties the list, as the test of hidden copies shows; at
    // shutdown the same three entries must remain.
    EXPECT_EQ(Car(1004).carGoingIndex, (std::vector<int>{0, 2, 1}));
}

TEST_F(GoodsCarsTest, TheYardTruckGoesToItsFullestTakeStorage) {
    Capacity(11, 10);
    Stock(8, 3);
    Stock(10, 7);
    // Indexes 1 and 2 both name storage 10 with its 7 goods, against 3 in storage 8. The first of
    // the equal ones is taken, so the target is 1.
    Car(1003).takeIndex = {8, 10, 10};
    Entityqiche1003& car = Show<Entityqiche1003>(1003, 0);
    ASSERT_TRUE(RunUntil([&] { return car.shipState == ShipState::take; }, 2));
    EXPECT_EQ(car.targetFishPondIndex, 1);
}

TEST_F(GoodsCarsTest, TheDeliveryTruckSkipsReservedAndTakenOverOutputs) {
    // Index 0 has no goods and index 1 is reserved, which leaves storage 17 at index 2, although
    // storage 15 holds just as many.
    Stock(13, 0);
    Stock(15, 4);
    Stock(17, 4);
    Car(1005).carGoingIndex = {1};  // another copy heads for index 1
    Entityqiche1005& car = Show<Entityqiche1005>(1005, 0);
    ASSERT_TRUE(RunUntil([&] { return car.shipState == ShipState::take; }, 2));
    EXPECT_EQ(car.targetFishPondIndex, 2);
    EXPECT_EQ(Entityqiche1005::SkippedBy(301), 201);
    // Zero means that the machine takes over no other machine's output.
    EXPECT_EQ(Entityqiche1005::SkippedBy(201), 0);
}

TEST_F(GoodsCarsTest, DeliveryTrucksLeaveAloneTheOutputOfAMachineWhoseNextMachineIsBuilt) {
    Build(301);
    Stock(13, 6);  // the output of 201, which 301 now reads
    Entityqiche1005& car = Show<Entityqiche1005>(1005, 0);
    RunUntil([] { return false; }, 2);
    EXPECT_TRUE(car.Parked());
    // Six goods would be worth a trip, so it is the built machine 301 that keeps the truck away.
    EXPECT_EQ(Count(13), 6);
    // One good in storage 15 is enough to send the truck, which shows that it was free to leave
    // all along.
    Stock(15, 1);
    EXPECT_TRUE(RunUntil([&] { return car.shipState == ShipState::take; }, 2));
    EXPECT_EQ(car.targetFishPondIndex, 1);
}

TEST_F(GoodsCarsTest, TheDeliveryTruckCountsHalfUnits) {
    Capacity(30, 40);
    Car(1005).capactity = 4;
    // Eight cuts are more than one load, so the stock does not decide when the truck leaves.
    Stock(19, 8, 4);  // cuts: one half-unit each
    Entityqiche1005& car = Show<Entityqiche1005>(1005, 0);
    int most = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Read from the record, which also holds a good whose sprite has not reached the truck
            // yet.
            most = std::max(most, int(Car(1005).haveFish[0].size()));
            return Count(30) > 0;
        },
        300, 0.05f));
    // Four shown goods fill its capacity in goods, so it leaves after the fifth take.
    EXPECT_EQ(most, 5);
    // A capacity of 4 goods is 8 when counted in half-units.
    EXPECT_LE(car.carCapactity, 8);
}

TEST_F(GoodsCarsTest, TheQuayCarFeedsBothDebarkersAndKeepsEachGoodInOnePlace) {
    Build(101);
    Build(102);
    // Six goods at 4 a load need at least two trips, and both put storages have to end up with
    // some.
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
    // The record leads and the shown stack follows, so for a moment the two differ by one good.
    EXPECT_TRUE(car.haveFishCommodityData.empty());  // its sprite is on its way
    // Two frames of a millisecond let the good join the stack and leave the car hardly any time to
    // take another.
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
    // The number is known at once from the saved load, while the goods themselves are shown over
    // the next frames; isReady turns true after that.
    EXPECT_EQ(car.haveNum, 3);
    EXPECT_FALSE(car.isReady);
    ASSERT_TRUE(RunUntil([&] { return car.isReady; }, 1));
    EXPECT_EQ(car.haveFishCommodityData.size(), 3u);
    // Showing saved goods must not go through the step that adds a taken good to the record, or
    // the load would grow to 6.
    EXPECT_EQ(load.size(), 3u);
    EXPECT_EQ(car.z, 3);
}

TEST_F(GoodsCarsTest, SpeedFollowsTheMultiplierAndPauseHoldsTheCar) {
    CarBaseData& record = Car(1002);
    // The record's speed is set to its base value, so the factor of 2 is the one thing that
    // changes it.
    record.speed = record.baseSpeed;
    Entityqiche1002& car = Show<Entityqiche1002>(1002, 0);
    player->userData().speedUpValueByAdBooster = 2;
    car.SpeedUp();
    EXPECT_FLOAT_EQ(car.speed, 2);
    engine::Vec3 start = car.Position();
    car.carPosInfo.pos = start + engine::Vec3{4, 0, 0};
    car.GotoPos();
    // Ten frames of 0.1 make one second, in which the car has to cover the whole 4 units.
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_NEAR(car.Position().x, start.x + 4, 1e-3);
    car.Pause();
    EXPECT_EQ(car.speed, 0);
    // The clip's time scale is stopped together with the movement, and Resume has to bring it back
    // to the multiplier of 2.
    EXPECT_EQ(car.Skeleton()->State().TimeScale(), 0);
    car.carPosInfo.pos = start;
    car.GotoPos();  // held until the level resumes
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    // Another second has passed with a new target set, and the car has not moved.
    EXPECT_NEAR(car.Position().x, start.x + 4, 1e-3);
    car.Resume();
    EXPECT_FLOAT_EQ(car.Skeleton()->State().TimeScale(), 2);
    // Resume picks up the target that was set during the pause; no second GotoPos is needed.
    for (int i = 0; i < 11; ++i) Frame(0.1f);
    EXPECT_NEAR(car.Position().x, start.x, 1e-3);
}

TEST_F(GoodsCarsTest, EveryGoodsCarDrivesOnRoadsThroughAWholeShift) {
    for (int machine : {101, 102, 201, 202, 203, 301, 302, 303}) Build(machine);
    for (int id : {1002, 1003, 1004, 1005}) Car(id).capactity = 3;
    Stock(6, 8);
    Stock(8, 4);
    Stock(10, 4);
    Stock(11, 9, 2);
    // Storages below 18 get goods in state 3 and the others in state 4, two in each.
    for (int storage : {13, 15, 17, 19, 21, 23}) Stock(storage, 2, storage < 18 ? 3 : 4);
    // The concrete cars are kept as base pointers, so one loop can check the position of all
    // eight.
    std::vector<EntityGoodsCar*> cars{&Show<Entityqiche1002>(1002, 0), &Show<Entityqiche1003>(1003, 0)};
    for (int c = 0; c < 3; ++c) cars.push_back(&Show<Entityqiche1004>(1004, c));
    for (int c = 0; c < 3; ++c) cars.push_back(&Show<Entityqiche1005>(1005, c));
    std::map<int, int> offRoad;
    std::string first;
    RunUntil(
        [&] {
            for (EntityGoodsCar* car : cars) {
                if (OnRoad(car->Position())) continue;
                // Indexing creates a zero count at the first sighting, so the message names one
                // place for each car id while the count goes on rising.
                if (offRoad[car->VehicleId()]++ == 0)
                    first += std::to_string(car->VehicleId()) + " at " + std::to_string(car->Position().x) + ", " +
                             std::to_string(car->Position().y) + "; ";
            }
            // The condition never holds, so the shift runs for the full 240 seconds and the result
            // of RunUntil is not used.
            return false;
        },
        240, 0.05f);
    EXPECT_TRUE(offRoad.empty()) << first;
    // Every kind has carried something.
    EXPECT_EQ(Count(6), 0);
    // Eight goods were stocked in these two storages, so fewer than 8 means that the yard truck
    // has taken some.
    EXPECT_LT(Count(8) + Count(10), 8);
    EXPECT_GT(Count(30), 0);
    EXPECT_TRUE(EachGoodOnce());
}

}  // namespace
