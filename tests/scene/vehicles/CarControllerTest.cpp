// The route table: reading the scene's points, the ships' circles, reservations and parking spots.
#include "scene/vehicles/CarController.h"

#include <gtest/gtest.h>

#include "app/DataModules.h"
#include "engine/world/Node.h"
#include "framework/DataServices.h"
#include "player/DataPlayer.h"
#include "player/StageData.h"

using namespace Varnok;

namespace {

using CarControllerLists = std::vector<std::vector<engine::Vec3>>;

/// Points of one vehicle: list l, point k at (100 l + k, vehicle offset).
CarControllerLists Numbered(std::vector<int> sizes, float y) {
    // The x coordinate names the point: 118 is list 1, point 18, and 201 is list 2, point 1. This
    // stays unambiguous while a list has at most 100 points.
    CarControllerLists lists;
    for (std::size_t l = 0; l < sizes.size(); ++l) {
        auto& list = lists.emplace_back();
        for (int k = 0; k < sizes[l]; ++k) list.push_back({100.0f * float(l) + float(k), y, 0});
    }
    return lists;
}

/// A vehicle-point node: child i is vehicle 1001 + i.
std::unique_ptr<engine::Node> Scene(const std::vector<CarControllerLists>& vehicles) {
    // A list of size 0 still gets its node, so the list numbers below a vehicle stay in step.
    auto root = std::make_unique<engine::Node>("carPoint");
    for (std::size_t v = 0; v < vehicles.size(); ++v) {
        engine::Node& car = root->AddChild("car_" + std::to_string(1001 + v));
        for (std::size_t l = 0; l < vehicles[v].size(); ++l) {
            engine::Node& list = car.AddChild("list_" + std::to_string(l));
            for (std::size_t k = 0; k < vehicles[v][l].size(); ++k)
                list.AddChild("p" + std::to_string(k)).SetWorldPosition(vehicles[v][l][k]);
        }
    }
    return root;
}

// Loads the real tables for the player's stage record but lays out the route points by hand, so
// expected positions can be worked out from list and point numbers.
class CarControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::AddGameConfig(services.config);
        ASSERT_TRUE(services.data->Start(DataModuleOrder()));
        ASSERT_TRUE(services.PreloadAndLoad());
        player = &services.data->Get<DataPlayer>();
        ASSERT_NE(player->StageData(), nullptr);
        // Ship: 5 take points, 21 lane points, 3 slots, 3 spots; 1002..1007 filler; 1008 the ad ship.
        std::vector<CarControllerLists> vehicles{Numbered({5, 21, 3, 3}, 0)};
        // Six fillers take the places of 1002 to 1007, which makes the next child, at position 7,
        // vehicle 1008. Their y offsets of 10 to 15 keep them apart from both tested ships.
        for (int i = 0; i < 6; ++i) vehicles.push_back(Numbered({1, 1, 1, 1}, float(10 + i)));
        vehicles.push_back(Numbered({2, 5, 0, 0}, 20));
        scene = Scene(vehicles);
        // The controller's tables are static and outlive a test; building them again also clears
        // reservations left by the test before.
        CarController::InitPos(*scene);
    }
    // counts[i] goes to storage i + 1, replacing what was there, so a 0 leaves that pond empty.
    void Stock(const std::vector<int>& counts) {
        auto& goods = player->StageData()->dicCommodity;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            auto& list = goods[int(i) + 1];
            list.clear();
            for (int n = 0; n < counts[i]; ++n) list.push_back(std::make_unique<FishCommodityData>());
        }
    }
    // The -1 says that the ship holds no earlier target. A pond found free is also reserved, so
    // repeated calls act like several ships asking in turn.
    int Take() { return CarController::GetIndex(ShipState::take, -1, 1001); }

    test::DataServices services{test::BakedData()};
    DataPlayer* player = nullptr;
    std::unique_ptr<engine::Node> scene;
};

TEST_F(CarControllerTest, ReadsEveryVehicleAndBuildsTheCircles) {
    EXPECT_EQ(CarController::RouteIds(), (std::vector<int>{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008}));
    EXPECT_EQ(CarController::Points(1001, 1).size(), 21u);
    // An empty list of a known vehicle and a vehicle that doesn't exist both read as no points.
    EXPECT_TRUE(CarController::Points(1008, 3).empty());
    EXPECT_TRUE(CarController::Points(1009, 0).empty());
    // Circle n calls at take point n - 1 (list 0 lies at x 0..4) and comes back to lane 18.
    const std::vector<engine::Vec3>* circles[] = {&CarController::shipOneCircle, &CarController::shipTwoCircle,
                                                  &CarController::shipThreeCircle, &CarController::shipFourCircle,
                                                  &CarController::shipFiveCircle};
    // Circle 3, for example, has 13 points. Its point 5 is take point 2, at x 2, and its last is
    // lane point 18, at x 118.
    std::size_t lengths[] = {5, 8, 13, 16, 20};
    std::size_t takeAt[] = {1, 2, 5, 6, 8};
    for (int n = 0; n < 5; ++n) {
        ASSERT_EQ(circles[n]->size(), lengths[n]) << "circle " << n + 1;
        EXPECT_EQ((*circles[n])[takeAt[n]], (engine::Vec3{float(n), 0, 0}));
        EXPECT_EQ(circles[n]->back(), (engine::Vec3{118, 0, 0}));
    }
    // The ad ship's circles call at its drop point and its landing point and end on lane 0.
    ASSERT_EQ(CarController::shipAdfishCircle.size(), 7u);
    // y 20 marks the points of vehicle 1008: x 0 and 1 are its two points in list 0, x 104 is lane
    // point 4 and x 100 lane point 0.
    EXPECT_EQ(CarController::shipAdfishCircle[3], (engine::Vec3{0, 20, 0}));
    EXPECT_EQ(CarController::shipAdmoneyCircle[3], (engine::Vec3{1, 20, 0}));
    EXPECT_EQ(CarController::shipAdmoneyCircle[4], (engine::Vec3{104, 20, 0}));
    EXPECT_EQ(CarController::shipAdmoneyCircle.back(), (engine::Vec3{100, 20, 0}));
}

TEST_F(CarControllerTest, TakeTargetsGoToTheFullestFreePondThenAreShared) {
    // Ponds 2 and 3 tie at 9 goods and the lower number wins. Pond 1 with 5 and pond 5 with 2
    // follow, while empty pond 4 is passed over. The fifth call returns 2 again without adding a
    // second entry to shipMoving.
    Stock({5, 9, 9, 0, 2});
    EXPECT_EQ(Take(), 2);
    EXPECT_EQ(Take(), 3);
    EXPECT_EQ(Take(), 1);
    EXPECT_EQ(Take(), 5);
    EXPECT_EQ(Take(), 2);  // all ponds with goods are held: the fullest, unreserved
    EXPECT_EQ(CarController::shipMoving, (std::vector<int>{2, 3, 1, 5}));
}

TEST_F(CarControllerTest, TakeTargetsAreOnlyThePondWarehouses) {
    Stock({0, 0, 0, 0, 0});
    // With nothing to take, the answer is -1 and no reservation is made.
    EXPECT_EQ(Take(), -1);
    EXPECT_TRUE(CarController::shipMoving.empty());
    // Goods in the drone storage, the ad-ship quay or a machine's input are never a pond.
    auto& goods = player->StageData()->dicCommodity;
    for (int storage : {-1, -2, 6, 7}) goods[storage].push_back(std::make_unique<FishCommodityData>());
    EXPECT_EQ(Take(), -1);
    // A single good is enough to make pond 4 a target, even with goods lying in the other
    // storages.
    goods[4].push_back(std::make_unique<FishCommodityData>());
    EXPECT_EQ(Take(), 4);
}

TEST_F(CarControllerTest, PutSlotsAreReservedAndReleased) {
    // Put slots are numbered 6 to 8, after ponds 1 to 5, so both kinds can share the one
    // shipMoving list. The three numbers come from the three points of list 2; a fourth ship gets
    // -1.
    EXPECT_EQ(CarController::GetIndex(ShipState::put, -1, 1001), 6);
    EXPECT_EQ(CarController::GetIndex(ShipState::put, -1, 1001), 7);
    EXPECT_EQ(CarController::GetIndex(ShipState::put, -1, 1001), 8);
    EXPECT_EQ(CarController::GetIndex(ShipState::put, -1, 1001), -1);
    CarController::RemoveShipMoingPos(7);
    CarController::RemoveShipMoingPos(42);  // not held: nothing changes
    EXPECT_EQ(CarController::shipMoving, (std::vector<int>{6, 8}));
    // The freed slot is handed out again and added at the end, so the list is now 6, 8, 7.
    EXPECT_EQ(CarController::GetIndex(ShipState::put, -1, 1001), 7);
    // A ship leaving a slot for home gives it back.
    EXPECT_EQ(CarController::GetIndex(ShipState::none, 8, 1001), -1);
    EXPECT_EQ(CarController::shipMoving, (std::vector<int>{6, 7}));
    // Slot 7 is the second one, hence list 2, point 1, at x 201.
    CarPosInfo slot = CarController::GetPos(1001, ShipState::put, 7, nullptr);
    EXPECT_EQ(slot.pos, (engine::Vec3{201, 0, 0}));
    EXPECT_EQ(slot.index, 0);
}

TEST_F(CarControllerTest, CursorsWalkTheirCircleAndEnd) {
    // A null cursor starts the circle, and passing the last cursor steps to the next point. Index
    // -1 means the walk is over; that cursor's position is not part of the circle, so the loop
    // drops it.
    CarPosInfo cursor = CarController::GetPos(1001, ShipState::take, 1, nullptr);
    std::vector<engine::Vec3> walked;
    while (cursor.index != -1) {
        walked.push_back(cursor.pos);
        cursor = CarController::GetPos(1001, ShipState::take, 1, &cursor);
    }
    EXPECT_EQ(walked, CarController::shipOneCircle);
    // Circles exist for ponds 1 to 5; the numbers just outside that range and -1 end at once.
    for (int pond : {0, 6, -1}) {
        CarPosInfo start;
        EXPECT_EQ(CarController::ShipPos(pond, start).index, -1) << pond;
    }
}

TEST_F(CarControllerTest, SleepSpotsAreHandedOutOnceAndLeftByParity) {
    EXPECT_EQ(CarController::GetAvailableSleepPos(1001), (engine::Vec3{300, 0, 0}));
    EXPECT_EQ(CarController::GetAvailableSleepPos(1001), (engine::Vec3{301, 0, 0}));
    EXPECT_EQ(CarController::GetAvailableSleepPos(1001), (engine::Vec3{302, 0, 0}));
    // The three spots of list 3 are used up, so the fourth request gets the zero vector.
    EXPECT_EQ(CarController::GetAvailableSleepPos(1001), (engine::Vec3{}));
    EXPECT_TRUE(CarController::IsPositionOccupied({301, 0, 0}));

    // Parity is that of the spot's place in list 3. Spot 1 is odd and leads to lane point 21 - 1 =
    // 20, at x 120; spot 2 is even and leads to 21 - 2 = 19, at x 119. The spot passed with false
    // is free afterwards, the one passed with true stays occupied.
    CarPosInfo odd{{301, 0, 0}, -1}, even{{302, 0, 0}, -1};
    EXPECT_EQ(CarController::GetWakeUpPos(odd, false, 1001), (engine::Vec3{120, 0, 0}));  // lane L1 - 1
    EXPECT_FALSE(CarController::IsPositionOccupied({301, 0, 0}));
    EXPECT_EQ(CarController::GetWakeUpPos(even, true, 1001), (engine::Vec3{119, 0, 0}));  // lane L1 - 2
    EXPECT_TRUE(CarController::IsPositionOccupied({302, 0, 0}));
    CarPosInfo elsewhere{{5, 5, 0}, -1};
    // A position that is no sleep spot gives the zero vector.
    EXPECT_EQ(CarController::GetWakeUpPos(elsewhere, false, 1001), (engine::Vec3{}));
    // A rebuild forgets every reservation and spot.
    CarController::InitPos(*scene);
    // Spot 300 was handed out at the start and never left, so only the rebuild can have freed it.
    EXPECT_FALSE(CarController::IsPositionOccupied({300, 0, 0}));
}

TEST(CarControllerSorting, InsertSortedKeepsDescendingOrderAndTies) {
    std::vector<int> nums, ids;
    // The second 9 goes behind the first, giving ids 2, 3; the 2 that comes last slips in between
    // 5 and 0. Each id moves with its number.
    for (auto [num, id] : std::vector<std::pair<int, int>>{{5, 1}, {9, 2}, {9, 3}, {0, 4}, {2, 5}})
        CarController::InsertSorted(nums, ids, num, id);
    EXPECT_EQ(nums, (std::vector<int>{9, 9, 5, 2, 0}));
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 1, 5, 4}));
}

}  // namespace
