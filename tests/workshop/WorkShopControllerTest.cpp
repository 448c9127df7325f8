// The restaurant controller: circles built from the way-point node, free seats and the tables that
// wait for food.
#include "workshop/WorkShopController.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/world/Node.h"
#include "framework/RandomUtility.h"

namespace {

using Varnok::WorkShopController;
using WorkShopControllerPath = WorkShopController::Path;

// A way-point node whose point k of group g of owner o stands at (100 o + g, k): every point differs.
std::unique_ptr<engine::Node> WayPoints(const std::vector<int>& chef, const std::vector<int>& guest) {
    // Mimics the scene's layout: one node per owner, a child per group, a grandchild per point.
    // Guest group 1 point 7, for example, stands at (101, 7), so a wrong point in a path can be
    // told from its coordinates.
    auto root = std::make_unique<engine::Node>("WorkShopPoint");
    int owner = 0;
    for (const auto& sizes : {chef, guest}) {
        engine::Node& node = root->AddChild(owner == 0 ? "chushi" : "guke");
        for (std::size_t g = 0; g < sizes.size(); ++g) {
            engine::Node& group = node.AddChild("group");
            for (int k = 0; k < sizes[g]; ++k)
                group.AddChild("p").SetPosition(engine::Vec3{100.0f * owner + float(g), float(k), 0});
        }
        ++owner;
    }
    // An extra child that holds no groups, placed after the two owners; the expected circles below
    // must come out the same in spite of it.
    root->AddChild("workshop").SetPosition(engine::Vec3{41.22f, 37.65f, 0});
    return root;
}

// The position WayPoints gives to a chef point, with group and point counted from 0. Guest does
// the same for the second owner.
engine::Vec3 Chef(int group, int k) {
    return {float(group), float(k), 0};
}
engine::Vec3 Guest(int group, int k) {
    return {100.0f + float(group), float(k), 0};
}

// Seats are drawn at random, so the seed is fixed. The controller keeps static state, which is
// cleared after each test so that the next one starts empty.
struct WorkShopControllerTest : ::testing::Test {
    void SetUp() override { Varnok::RandomUtility::SetRandom(std::make_shared<engine::Random>(5)); }
    void TearDown() override {
        WorkShopController::Clear();
        WorkShopController::StageClear();
    }
};

TEST_F(WorkShopControllerTest, FullSceneGivesTheChefAndGuestCircles) {
    // The node tree is destroyed at the end of this statement, so the checks below also show that
    // the controller keeps positions and not nodes.
    WorkShopController::InitPos(*WayPoints({2, 7, 7}, {25, 28}));
    EXPECT_EQ(WorkShopController::ChefCount(), 2);
    EXPECT_EQ(WorkShopController::ChefHome(1), Chef(0, 1));
    EXPECT_EQ(WorkShopController::KitchenDoor(), Chef(1, 0));
    // Tables and seats are counted from 1 but points from 0, so table 7 is point 6 and seat 28 is
    // point 27. Chef homes are counted from 0 in both.
    EXPECT_EQ(WorkShopController::ServingPoint(7), Chef(2, 6));
    EXPECT_EQ(WorkShopController::Entrance(), Guest(0, 0));
    EXPECT_EQ(WorkShopController::SeatPoint(28), Guest(1, 27));

    // Table 1 needs no kitchen points in between: door, serving point, door.
    EXPECT_EQ(WorkShopController::ChefCircle(1), (WorkShopControllerPath{Chef(1, 0), Chef(2, 0), Chef(1, 0)}));
    // Nine points with the serving point in the middle, at index 4. The way back repeats the way
    // out in reverse.
    EXPECT_EQ(WorkShopController::ChefCircle(7),
              (WorkShopControllerPath{Chef(1, 0), Chef(1, 1), Chef(1, 3), Chef(1, 6), Chef(2, 6), Chef(1, 6),
                                      Chef(1, 3), Chef(1, 1), Chef(1, 0)}));
    EXPECT_EQ(WorkShopController::GuKeCircle(8),
              (WorkShopControllerPath{Guest(0, 0), Guest(0, 1), Guest(1, 7), Guest(0, 1), Guest(0, 0)}));
    EXPECT_EQ(WorkShopController::GuKeCircle(13),
              (WorkShopControllerPath{Guest(0, 0), Guest(0, 1), Guest(0, 5), Guest(0, 21), Guest(0, 22), Guest(1, 12),
                                      Guest(0, 22), Guest(0, 21), Guest(0, 5), Guest(0, 1), Guest(0, 0)}));
    // Numbers outside the range, table 8 of seven and seat 0, give an empty path and no error.
    EXPECT_TRUE(WorkShopController::ChefCircle(8).empty());
    EXPECT_TRUE(WorkShopController::GuKeCircle(0).empty());

    for (int table = 1; table <= 7; ++table) {
        const WorkShopControllerPath& path = WorkShopController::ChefCircle(table);
        // An odd length means the turning point appears once, so size / 2 lands on it: 9 / 2 is 4.
        ASSERT_EQ(path.size() % 2, 1u) << table;
        EXPECT_EQ(path.front(), WorkShopController::KitchenDoor()) << table;
        EXPECT_EQ(path.back(), WorkShopController::KitchenDoor()) << table;
        EXPECT_EQ(path[path.size() / 2], WorkShopController::ServingPoint(table)) << table;
    }
    // A guest at position n / 2 is at its seat and turns back on the mirrored half.
    for (int seat = 1; seat <= 28; ++seat) {
        const WorkShopControllerPath& path = WorkShopController::GuKeCircle(seat);
        ASSERT_FALSE(path.empty()) << seat;
        EXPECT_EQ(path[path.size() / 2], WorkShopController::SeatPoint(seat)) << seat;
        EXPECT_EQ(path.front(), WorkShopController::Entrance()) << seat;
        // The path must read the same from both ends, because a guest that turns round early jumps
        // to the mirrored index.
        for (std::size_t p = 0; p < path.size(); ++p) EXPECT_EQ(path[p], path[path.size() - 1 - p]) << seat;
    }
}

TEST_F(WorkShopControllerTest, ShortGroupsSpillIntoTheNextAndMissingPointsAreSkipped) {
    // Five kitchen points: the path index 6 of table 7 is the second serving point, and its
    // serving index (5 + 6) lies past serving points and homes.
    WorkShopController::InitPos(*WayPoints({2, 5, 3}, {25, 28}));
    // The points are counted through kitchen, serving and homes, 5 + 3 + 2 = 10 in all. Index 6 is
    // therefore serving point 1, while 11 does not exist and is left out. With no middle point of
    // its own, the path has an even length and its last point appears twice.
    EXPECT_EQ(WorkShopController::ChefCircle(7),
              (WorkShopControllerPath{Chef(1, 0), Chef(1, 1), Chef(1, 3), Chef(2, 1), Chef(2, 1), Chef(1, 3),
                                      Chef(1, 1), Chef(1, 0)}));
    // Index 9 passes five kitchen and three serving points and so reaches the second home.
    EXPECT_EQ(WorkShopController::ChefCircle(5),
              (WorkShopControllerPath{Chef(1, 0), Chef(1, 2), Chef(0, 1), Chef(1, 2), Chef(1, 0)}))
        << "the serving index 5 + 4 lies past three serving points, on home 1";
    // Without a seat group every seat index is skipped.
    WorkShopController::InitPos(*WayPoints({1, 7, 7}, {25}));
    EXPECT_EQ(WorkShopController::GuKeCircle(1),
              (WorkShopControllerPath{Guest(0, 0), Guest(0, 1), Guest(0, 3), Guest(0, 3), Guest(0, 1), Guest(0, 0)}));
    // Forgets the way-points themselves, so paths come back empty and no chefs are counted.
    WorkShopController::StageClear();
    EXPECT_TRUE(WorkShopController::GuKeCircle(1).empty());
    EXPECT_EQ(WorkShopController::ChefCount(), 0);
}

TEST_F(WorkShopControllerTest, SeatsAreTakenUntilNoneIsFreeAndComeBack) {
    WorkShopController::InitPos(*WayPoints({2, 7, 7}, {25, 28}));
    std::set<int> taken;
    for (int k = 0; k < 28; ++k) {
        int seat = WorkShopController::GetGuKeCircle();
        ASSERT_GE(seat, 1);
        ASSERT_LE(seat, 28);
        // The insertion fails for a seat already in the set, so 28 successful draws within 1 to 28
        // cover every seat once.
        EXPECT_TRUE(taken.insert(seat).second) << seat << " given twice";
    }
    EXPECT_EQ(WorkShopController::GetGuKeCircle(), -1);
    // Asked again to show that running out is a lasting state: the answer stays -1 until a seat is
    // given back.
    EXPECT_EQ(WorkShopController::GetGuKeCircle(), -1);
    WorkShopController::AddNumbers(17);
    // Seat 17 is the one free seat, so the random draw has no other choice.
    EXPECT_EQ(WorkShopController::GetGuKeCircle(), 17);
    WorkShopController::Clear();
    // All seats were taken at this point, so the full list comes from Clear itself.
    EXPECT_EQ(WorkShopController::numbers.size(), 28u);
}

// Needs no way-points: the table numbers and the waiting line work without a scene.
TEST_F(WorkShopControllerTest, ATableRegistersOnceAndWaitsInTurn) {
    EXPECT_EQ(WorkShopController::TableOfSeat(1), 1);
    EXPECT_EQ(WorkShopController::TableOfSeat(4), 1);
    // Four seats share a table: (5 - 1) / 4 + 1 is 2, and (28 - 1) / 4 + 1 is 7.
    EXPECT_EQ(WorkShopController::TableOfSeat(5), 2);
    EXPECT_EQ(WorkShopController::TableOfSeat(28), 7);

    WorkShopController::IntoTable(3);
    WorkShopController::IntoTable(5);
    WorkShopController::IntoTable(3);  // a second guest at table 3
    EXPECT_TRUE(WorkShopController::NeedsFood(3));
    // Each call takes the table that has waited longest out of the line. Zero means that none
    // waits, which is unambiguous because tables start at 1.
    EXPECT_EQ(WorkShopController::GetTable(), 3);
    EXPECT_EQ(WorkShopController::GetTable(), 5);
    EXPECT_EQ(WorkShopController::GetTable(), 0) << "table 3 waits once";

    // Ends the need for food but leaves the table registered, which is why the next guest at table
    // 3 does not put it back in line.
    WorkShopController::RemoveNeedFood(3);
    EXPECT_FALSE(WorkShopController::NeedsFood(3));
    WorkShopController::IntoTable(3);
    EXPECT_EQ(WorkShopController::GetTable(), 0) << "still eating: a late guest eats with the others";
    // Drops the registration as well, so a new guest can start the cycle again.
    WorkShopController::ClearTable(3);
    WorkShopController::IntoTable(3);
    EXPECT_EQ(WorkShopController::GetTable(), 3) << "cleared, the next guest registers it anew";

    WorkShopController::IntoTable(6);
    // Table 6 is both in line and in need of food here, and Clear must remove both.
    WorkShopController::Clear();
    EXPECT_EQ(WorkShopController::GetTable(), 0);
    EXPECT_FALSE(WorkShopController::NeedsFood(6));
}

TEST_F(WorkShopControllerTest, ConfiguredMillisecondsBecomeSeconds) {
    EXPECT_EQ(WorkShopController::SecondsList("3000|3500|4000"), (std::vector<float>{3.0f, 3.5f, 4.0f}));
    // An entry that is not a number becomes 0 and keeps its place, so the entries after it would
    // not shift to another step.
    EXPECT_EQ(WorkShopController::SecondsList("1500|x"), (std::vector<float>{1.5f, 0.0f}));
}

}  // namespace
