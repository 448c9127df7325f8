// The vehicle points of every stage scene: the lists the vehicles rely on, and water under the ship.
#include <gtest/gtest.h>

#include "config/ProductionData.h"
#include "engine/world/TileLayer.h"
#include "scene/vehicles/VehicleKit.h"

using namespace Varnok;

namespace {

// Checks the route lists as CarController builds them from each stage's scene, with the scene's
// map kept in stageMap so that points can be compared with the tiles beneath them.
class StageRoutesTest : public vehicle_kit::VehicleWorld {
protected:
    // The number of copies of a vehicle comes from the data table, so the expected list sizes
    // follow the table when it changes.
    int MaxAmount(int vehicleId) {
        return services.data->Get<DataVehicle>().GetVehicleData(vehicleId)->Row().MaxAmount;
    }
    engine::TileLayer* Layer(const char* name) {
        // FindDeep searches the whole map, so a layer is found by its name wherever it hangs; a
        // node without a tile layer gives null like a missing one.
        engine::Node* node = stageMap->FindDeep(name);
        return node ? node->Get<engine::TileLayer>() : nullptr;
    }
    /// Whether every point of the straight leg lies on water.
    bool LegAtSea(engine::Vec3 a, engine::Vec3 b, std::string& where) {
        engine::TileLayer* sea = Layer("sea_layer");
        engine::TileLayer* land = Layer("land_layer");
        float length = (b - a).Length();
        // The count is rounded down, so samples lie at least 0.1 apart on longer legs: a length of
        // 0.25 gives two steps of 0.125. The minimum of one keeps a leg of length zero from
        // dividing by zero, and both ends are tested in any case.
        int steps = std::max(1, int(length / 0.1f));
        for (int i = 0; i <= steps; ++i) {
            engine::Vec3 p = a + (b - a) * (float(i) / float(steps));
            engine::Cell cell = sea->WorldToCell(p.xy());
            // A land tile wins over a sea tile in the same place, so water needs the one present
            // and the other absent. Each layer turns the point into a cell of its own grid.
            if (!sea->TileAt(cell) || land->TileAt(land->WorldToCell(p.xy()))) {
                where = std::to_string(p.x) + ", " + std::to_string(p.y);
                return false;
            }
        }
        return true;
    }
};

TEST_F(StageRoutesTest, EveryStageHasTheListsItsVehiclesDriveOn) {
    int ships = MaxAmount(1001), washers = MaxAmount(1004), deliveries = MaxAmount(1005);
    // Wanted sizes of lists 0 to 3 for each vehicle. Where a lane grows with the number of copies
    // it has 4n - 3 points but at least 5: two copies need 5, three need 9.
    std::map<int, std::vector<int>> sizes{{1001, {5, 21, -2, ships}},
                                          {1002, {1, 3, 2, 1}},
                                          {1003, {2, 3, 1, 1}},
                                          {1004, {washers, std::max(5, 4 * washers - 3), 3, washers}},
                                          {1005, {9, std::max(5, 4 * deliveries - 3), deliveries, deliveries}},
                                          {1006, {1, 1, 1, 1}},
                                          {1007, {1, -5, 1, 1}},
                                          {1008, {2, 5, 0, 0}}};
    for (int stage = 1; stage <= 8; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        StageRoutes(stage);
        // Asserted, since the lookups by id below rely on all eight vehicles being in the table.
        ASSERT_EQ(CarController::RouteIds(), (std::vector<int>{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008}));
        // Collects parking spots over all vehicles of one stage, whereas the list inside the loop
        // covers the points of a single vehicle. Two vehicles may therefore share a road point but
        // never a spot.
        std::vector<engine::Vec3> spots;
        for (const auto& [id, want] : sizes) {
            SCOPED_TRACE("vehicle " + std::to_string(id));
            // An empty list still has to exist: vehicle 1008 has no points in lists 2 and 3, yet
            // four lists are required.
            ASSERT_EQ(CarController::dicAllCarPos.at(id).size(), 4u);
            std::vector<engine::Vec3> all;
            for (int list = 0; list < 4; ++list) {
                int size = int(CarController::Points(id, list).size());
                // A negative size is a least size.
                if (want[std::size_t(list)] < 0)
                    EXPECT_GE(size, -want[std::size_t(list)]) << "list " << list;
                else
                    EXPECT_EQ(size, want[std::size_t(list)]) << "list " << list;
                for (engine::Vec3 p : CarController::Points(id, list)) {
                    // Each point is compared with those before it in any of the vehicle's lists,
                    // so a position stands for one point of its route only.
                    for (engine::Vec3 q : all) EXPECT_FALSE(CarController::SamePoint(p, q)) << p.x << ", " << p.y;
                    all.push_back(p);
                }
            }
            for (engine::Vec3 spot : CarController::Points(id, 3)) {
                for (engine::Vec3 other : spots) EXPECT_FALSE(CarController::SamePoint(spot, other));
                spots.push_back(spot);
            }
        }
    }
}

TEST_F(StageRoutesTest, TheCargoShipStaysOnWater) {
    for (int stage = 1; stage <= 8; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        StageRoutes(stage);
        const auto& lane = CarController::Points(1001, 1);
        const auto& slots = CarController::Points(1001, 2);
        const auto& spots = CarController::Points(1001, 3);
        // Gathers the straight legs the ship may sail, so that one loop at the end can test them
        // all.
        std::vector<std::pair<engine::Vec3, engine::Vec3>> legs;
        for (const auto* circle :
             {&CarController::shipOneCircle, &CarController::shipTwoCircle, &CarController::shipThreeCircle,
              &CarController::shipFourCircle, &CarController::shipFiveCircle}) {
            // Written as i + 1 < size because the size is unsigned. A circle of four points gives
            // three legs, and two slots add two legs each, seven in all.
            for (std::size_t i = 0; i + 1 < circle->size(); ++i) legs.emplace_back((*circle)[i], (*circle)[i + 1]);
            for (engine::Vec3 slot : slots) {
                legs.emplace_back(circle->back(), slot);   // to unload
                legs.emplace_back(slot, circle->front());  // on to the next pond
            }
        }
        for (std::size_t s = 0; s < spots.size(); ++s) {
            // Spots take turns between the last two points of the lane: with 21 points, spots 0
            // and 2 use point 19 and spot 1 uses point 20.
            engine::Vec3 wake = lane[lane.size() - (s % 2 == 0 ? 2 : 1)];
            legs.emplace_back(spots[s], wake);
            legs.emplace_back(wake, spots[s]);
            for (engine::Vec3 slot : slots) legs.emplace_back(slot, wake);
            // From its wake point the ship is checked only towards the first and the fifth circle.
            for (const auto* circle : {&CarController::shipOneCircle, &CarController::shipFiveCircle})
                legs.emplace_back(wake, circle->front());
        }
        std::string inland;
        // A control: this leg ends inland and has to fail. Without it, a land layer that came up
        // empty would let every other leg pass.
        EXPECT_FALSE(LegAtSea(lane[0], {-11, 22, 0}, inland)) << "the water check sees no land";
        for (const auto& [a, b] : legs) {
            // Filled only when the leg fails, with the first sample found off the water, and
            // printed in the message below.
            std::string where;
            EXPECT_TRUE(LegAtSea(a, b, where))
                << "from " << a.x << ", " << a.y << " to " << b.x << ", " << b.y << " crosses land at " << where;
        }
    }
}

}  // namespace
