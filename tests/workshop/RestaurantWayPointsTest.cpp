// Every stage scene lays out the restaurant as the chefs and guests walk it: the groups are complete,
// the points a cat is recognised at are points of their own, and no walk crosses a seat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "assets/BakedArt.h"
#include "engine/services/SceneFile.h"
#include "engine/world/Node.h"
#include "workshop/WorkShopController.h"

namespace {

using Varnok::WorkShopController;
namespace fs = std::filesystem;

std::unique_ptr<engine::Node> StageScene(int n) {
    std::string stem = "Stage" + std::to_string(n);
    fs::path file = varnok::test::SourceDir() / "assets" / "scenes" / stem / (stem + ".xml");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return engine::BuildSceneTree(text.str(), file.filename().string(), test_art::Art().lookups);
}

float Distance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The distance of `p` from the leg a-b.
float FromLeg(engine::Vec3 p, engine::Vec3 a, engine::Vec3 b) {
    float dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
    float t = length == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0f, 1.0f);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

class RestaurantWayPointsTest : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override {
        WorkShopController::Clear();
        WorkShopController::StageClear();
    }
};

TEST_P(RestaurantWayPointsTest, TheSceneHoldsEveryGroupAndNoWalkCrossesASeat) {
    auto scene = StageScene(GetParam());
    ASSERT_TRUE(scene);
    engine::Node* wayPoints = scene->FindDeep("WorkShopPoint");
    ASSERT_NE(wayPoints, nullptr);
    WorkShopController::InitPos(*wayPoints);
    const auto& chef = WorkShopController::dicAllChuShiPos;
    const auto& guest = WorkShopController::dicAllGuKePos;
    ASSERT_EQ(chef.size(), 3u);
    ASSERT_EQ(guest.size(), 2u);
    EXPECT_EQ(chef.at(0).size(), 2u) << "two chefs";
    EXPECT_EQ(chef.at(1).size(), std::size_t(WorkShopController::kKitchenPathPoints));
    EXPECT_EQ(chef.at(2).size(), std::size_t(WorkShopController::kServingPoints));
    EXPECT_EQ(guest.at(0).size(), std::size_t(WorkShopController::kWalkwayPoints));
    EXPECT_EQ(guest.at(1).size(), std::size_t(WorkShopController::kSeatCount));

    // A cat knows where it is by its position alone: homes, the door, serving points, the entrance
    // and seats lie apart from every other point.
    struct Named {
        std::string name;
        engine::Vec3 at;
        bool recognised;
    };
    std::vector<Named> points;
    for (const auto& [g, list] : chef)
        for (std::size_t k = 0; k < list.size(); ++k)
            points.push_back({"chef " + std::to_string(g) + "/" + std::to_string(k), list[k], g != 1 || k == 0});
    for (const auto& [g, list] : guest)
        for (std::size_t k = 0; k < list.size(); ++k)
            points.push_back({"guest " + std::to_string(g) + "/" + std::to_string(k), list[k], g == 1 || k == 0});
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            if (points[i].recognised || points[j].recognised) {
                EXPECT_GT(Distance(points[i].at, points[j].at), 0.2f) << points[i].name << " and " << points[j].name;
            }

    // Walks pass other guests' seats at a distance.
    const std::vector<engine::Vec3>& seats = guest.at(1);
    for (int seat = 1; seat <= WorkShopController::kSeatCount; ++seat) {
        const auto& path = WorkShopController::GuKeCircle(seat);
        for (std::size_t i = 0; i + 1 < path.size(); ++i)
            for (int other = 1; other <= WorkShopController::kSeatCount; ++other) {
                if (other == seat) continue;
                EXPECT_GT(FromLeg(seats[std::size_t(other - 1)], path[i], path[i + 1]), 0.35f)
                    << "guest of seat " << seat << ", leg " << i << ", seat " << other;
            }
    }
    for (int table = 1; table <= WorkShopController::kTableCount; ++table) {
        const auto& path = WorkShopController::ChefCircle(table);
        for (std::size_t i = 0; i + 1 < path.size(); ++i)
            for (std::size_t other = 0; other < seats.size(); ++other)
                EXPECT_GT(FromLeg(seats[other], path[i], path[i + 1]), 0.35f)
                    << "chef to table " << table << ", leg " << i << ", seat " << other + 1;
        // A chef serves a table from beside it, next to its seats.
        engine::Vec3 serving = WorkShopController::ServingPoint(table);
        EXPECT_LT(Distance(serving, seats[std::size_t(4 * table - 4)]), 1.0f) << table;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, RestaurantWayPointsTest, ::testing::Range(1, 9));

}  // namespace
