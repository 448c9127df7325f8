/*
 * Checks how a stage's node tree becomes lookup tables of positions, and how the level map
 * converts cells and paints ponds. The position tables are static and outlive a test, so each one
 * is refilled from a node tree before it is read. The map fixture builds a grid with a sea and a
 * road layer, then compares painted tiles by sprite name after converting map cells to layer
 * cells.
 */
#include <gtest/gtest.h>

#include "engine/world/Node.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/TileLayer.h"
#include "player/FishFarmRecords.h"
#include "scene/LevelAnchors.h"
#include "scene/LevelManager.h"

namespace {

using namespace Varnok;

engine::Node& Point(engine::Node& parent, const std::string& name, engine::Vec2 at) {
    engine::Node& node = parent.AddChild(name);
    node.SetPosition(at);
    return node;
}

TEST(MachinePositionDataTest, KeysComeFromTheGrandchildrenNamesAndTheFirstNodeOfAKeyWins) {
    engine::Node root("machinePoint");
    engine::Node& a = root.AddChild("machine_101");
    // The digits after the pattern are joined without their underscore, so 101_2 becomes 1012. The
    // name of the parent node plays no part.
    Point(a, "cunchu_MachineCommodity_pos_101_2", {1, 2});
    Point(a, "cunchu_Machine_pos_7", {3, 4});
    Point(a, "cunchu_MachineCommodity_pos_12_3", {5, 6});
    engine::Node& b = root.AddChild("machine_201");
    Point(b, "cunchu_Machine_pos_7", {7, 8});
    Point(b, "cunchu_MachineCommodity_pos_1_23", {9, 10});
    Point(b, "x_cunchu_BigArea_pos_30_y", {11, 12});
    Point(b, "decoration", {13, 14});
    MachinePositionData::InitPos(root);
    // The x values 1, 3, 5 and so on differ per node, so each result tells which node supplied the
    // position.
    EXPECT_FLOAT_EQ(MachinePositionData::GetPosition("1012").x, 1);
    EXPECT_FLOAT_EQ(MachinePositionData::GetPosition("7").x, 3) << "the first node of a key stays";
    EXPECT_FLOAT_EQ(MachinePositionData::GetPosition("123").x, 5) << "12_3 and 1_23 share a key";
    EXPECT_FLOAT_EQ(MachinePositionData::GetPosition("30").y, 12) << "searched anywhere in the name";
    EXPECT_FLOAT_EQ(MachinePositionData::GetPosition("").x, 13) << "a name without a pattern gives the empty key";
    EXPECT_FLOAT_EQ(MachinePositionData::GetPosition("999").x, 0);

    engine::Node other("machinePoint");
    MachinePositionData::InitPos(other);
    EXPECT_TRUE(MachinePositionData::dicAllCunChuPos.empty()) << "each read starts empty";
}

TEST(AnchorPointsTest, ManagerPointsAreKeyedByTheirNumberAndArrowsByTheirOrder) {
    engine::Node managers("catManagerPoint");
    engine::Node& m = managers.AddChild("manager_-1");
    Point(m, "a", {1, 1});
    Point(m, "b", {2, 2});
    Point(managers.AddChild("manager_12_left"), "a", {3, 3});
    ManagerPointData::InitPos(managers);
    // The size is checked first because operator[] on a map inserts a missing key.
    ASSERT_EQ(ManagerPointData::dicAllManagerPos.size(), 2u);
    EXPECT_EQ(ManagerPointData::dicAllManagerPos[-1].size(), 2u);
    EXPECT_FLOAT_EQ(ManagerPointData::dicAllManagerPos[12][0].x, 3);

    engine::Node arrows("JianTouPoint");
    // Arrow groups take their index among the children as key, 0 here and 1 for the empty group,
    // whatever their names say.
    Point(arrows.AddChild("second_in_name_first_in_order"), "p", {4, 4});
    arrows.AddChild("empty");
    JianTouPointData::InitPos(arrows);
    EXPECT_FLOAT_EQ(JianTouPointData::dicJianTouPos[0][0].x, 4);
    EXPECT_TRUE(JianTouPointData::dicJianTouPos[1].empty());
}

struct LevelMapTest : ::testing::Test {
    engine::Node root{"LevelManager"};
    LevelManager* map = nullptr;
    engine::TileLayer* sea = nullptr;
    engine::TileLayer* road = nullptr;
    Fishpond pond;
    // A sprite with nothing but a name, which is all the tile checks compare.
    engine::Sprite Tile(const char* name) {
        engine::Sprite s;
        s.name = name;
        return s;
    }
    void SetUp() override {
        engine::Node& grid = root.AddChild("Grid");
        grid.SetPosition(engine::Vec2{0, 0.5f});
        sea = &grid.AddChild("sea_layer").Add<engine::TileLayer>();
        road = &grid.AddChild("road_layer").Add<engine::TileLayer>();
        engine::Node& tiles = root.AddChild("tiles");
        // Stands in for the stage's tile templates, which the map looks up by these names; they
        // have to exist before FindParts.
        for (const char* name : {"fishpondlockTile", "fishpondUnlockTile", "buoyshort", "buoylong", "buoylong2"})
            tiles.AddChild(name).Add<engine::SpriteRenderer>(Tile(name));
        root.AddChild("other").AddChild("fishpond_lock_1");
        map = &LevelManager::On(root);
        map->FindParts();
        // Pond 1 covers x 10 to 20 and y 40 to 60, both ends included. The lists start with pond
        // 1, so id 1 reads index 0.
        map->fishpondMixPos = {{10, 40}};
        map->fishpondMaxPos = {{20, 60}};
        pond.id = 1;
        map->pondRecord = [this](int id) -> const Fishpond* { return id == 1 ? &pond : nullptr; };
    }
    // Goes through world space because the layer numbers its cells differently from the map. An
    // empty result means no tile.
    std::string RoadAt(int x, int y) const {
        const engine::Sprite* s = road->TileAt(road->WorldToCell(map->GridToWorld({x, y})));
        return s ? s->name : "";
    }
    std::string SeaAt(int x, int y) const {
        const engine::Sprite* s = sea->TileAt(sea->WorldToCell(map->GridToWorld({x, y})));
        return s ? s->name : "";
    }
};

TEST_F(LevelMapTest, MapCellsAreTheTileLayersCellsTurnedAround) {
    // Both pairs fit x = gridX - gridY and y = (gridX + gridY) / 2: for cell (8, 52) that is -44
    // and 30.
    EXPECT_EQ(map->WorldToGrid({-44, 30}), (GridCell{8, 52}));
    EXPECT_EQ(map->WorldToGrid({42, 39}), (GridCell{60, 18}));
    for (GridCell c : {GridCell{8, 52}, GridCell{-3, 7}, GridCell{0, 0}}) {
        EXPECT_EQ(map->WorldToGrid(map->GridToWorld(c)), c);
        engine::Cell tile = sea->WorldToCell(map->GridToWorld(c));
        EXPECT_EQ(tile, (engine::Cell{-c.y, -c.x}));
    }
    // Only ids with an entry have bounds. Id 0 lies before the first pond and id 2 after the last,
    // and both give the marker (0, -1).
    EXPECT_EQ(map->GetMinGridPosition(0), (GridCell{0, -1}));
    EXPECT_EQ(map->GetMaxGridPosition(2), (GridCell{0, -1}));
}

TEST_F(LevelMapTest, AnOpenPondGetsItsSeaAndBuoysAndALockedOneTheLockTileAndNoBuoys) {
    pond.isOpend = true;
    map->UpdateFishpond(1);
    EXPECT_FALSE(root.Find("other/fishpond_lock_1")->ActiveSelf());
    // The sea reaches one cell beyond the pond on every side: 11 + 2 by 21 + 2 cells, which makes
    // (9, 39) its corner.
    EXPECT_EQ(sea->TileCount(), 13u * 23u);
    EXPECT_EQ(SeaAt(9, 39), "fishpondUnlockTile");
    // Side buoys stand in the columns just outside the pond, x 9 and x 21, on every second row
    // counted from y 40.
    for (int y = 40; y <= 60; y += 2) {
        EXPECT_EQ(RoadAt(9, y), "buoylong") << y;
        EXPECT_EQ(RoadAt(21, y), "buoylong") << y;
    }
    EXPECT_EQ(RoadAt(9, 41), "");
    EXPECT_EQ(RoadAt(10, 61), "buoyshort") << "that rule comes before the top row's";
    for (int x = 12; x <= 20; x += 2) EXPECT_EQ(RoadAt(x, 61), "buoylong2") << x;
    EXPECT_EQ(RoadAt(11, 61), "");
    EXPECT_EQ(RoadAt(21, 61), "") << "61 - 40 and 21 - 10 are both odd";

    pond.isOpend = false;
    // The same pond is repainted over its open state, so the buoys have to be taken away again and
    // the sea tiles replaced.
    map->UpdateFishpond(1);
    EXPECT_TRUE(root.Find("other/fishpond_lock_1")->ActiveSelf());
    EXPECT_EQ(SeaAt(15, 50), "fishpondlockTile");
    EXPECT_EQ(RoadAt(9, 40), "");
    EXPECT_EQ(RoadAt(10, 61), "");
    EXPECT_EQ(road->TileCount(), 0u);
}

}  // namespace
