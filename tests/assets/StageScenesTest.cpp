// The eight stage scenes build with the baked art and keep the plan that the level reads: tile layers, the
// anchors of machines, piles and areas, the vehicle lists, the manager groups, and ground where it must be.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BakedArt.h"
#include "TestPaths.h"
#include "engine/anim/SkeletonData.h"
#include "engine/services/SceneFile.h"
#include "engine/world/Node.h"
#include "engine/world/TileLayer.h"

using namespace engine;
namespace fs = std::filesystem;
using test_art::Art;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One built stage, with its layers read through the map's cell convention: map cell (cx, cy) is tile
// cell (-cy, -cx) of the layers, and its centre is world (cx - cy, (cx + cy) / 2).
struct Stage {
    // The root owns the whole tree; the pointers below it borrow from it and are valid only as
    // long as the Stage lives.
    std::unique_ptr<Node> root;
    Node* level = nullptr;
    const TileLayer* sea = nullptr;
    const TileLayer* land = nullptr;
    const TileLayer* kerb = nullptr;

    // Without a LevelManager node the constructor returns early and level and the three layers
    // stay null, so a test has to check them before it relies on them.
    explicit Stage(int n) {
        std::string stem = "Stage" + std::to_string(n);
        fs::path file = varnok::test::SourceDir() / "assets" / "scenes" / stem / (stem + ".xml");
        root = BuildSceneTree(ReadFile(file), file.filename().string(), Art().lookups);
        level = root->Find("LevelManager");
        if (!level) return;
        sea = Layer("sea_layer");
        land = Layer("land_layer");
        kerb = Layer("kerb_layer");
    }
    // A missing grid, a missing node and a node without a TileLayer all give null; level itself
    // must not be null here.
    const TileLayer* Layer(const char* name) const {
        Node* grid = level->Find("Grid");
        Node* node = grid ? grid->Find(name) : nullptr;
        return node ? node->Get<TileLayer>() : nullptr;
    }
    // Swapping and negating the axes is its own inverse, so Has applies the same step to go back.
    // For example, world (48, 37) is the centre of map cell (61, 13), since 61 - 13 = 48 and (61 +
    // 13) / 2 = 37, and that is tile cell (-13, -61).
    static engine::Cell MapCell(const TileLayer& layer, Vec2 world) {
        engine::Cell tile = layer.WorldToCell(world);
        return {-tile.y, -tile.x};
    }
    static bool Has(const TileLayer& layer, engine::Cell map) { return layer.TileAt({-map.y, -map.x}) != nullptr; }
    bool IsLand(Vec2 world) const { return Has(*land, MapCell(*land, world)); }
    // Roads are judged by the kerb layer, not by road_layer, and the layer is dereferenced
    // unchecked.
    bool IsRoad(Vec2 world) const { return Has(*kerb, MapCell(*kerb, world)); }
};

// Direct children only, in the tree's order, which the vehicle test relies on to give each node
// its id.
std::vector<Node*> Children(Node& node) {
    std::vector<Node*> out;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) out.push_back(&node.Child(i));
    return out;
}

// Compares the squared distance, so points less than 0.001 apart count as the same.
bool Same(Vec2 a, Vec2 b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) < 1e-6f;
}

class StageScenesTest : public ::testing::TestWithParam<int> {};

TEST_P(StageScenesTest, BuildsWithItsLayers) {
    Stage stage(GetParam());
    ASSERT_NE(stage.level, nullptr);
    for (const char* name : {"sea_layer", "land_layer", "road_layer", "tree_layer", "kerb_layer"})
        EXPECT_NE(stage.Layer(name), nullptr) << name;
    for (const char* name : {"machinePoint", "carPoint", "catManagerPoint", "JianTouPoint", "FishPoint",
                             "WorkShopPoint", "viphouse", "other"})
        EXPECT_NE(stage.level->Find(name), nullptr) << name;
}

TEST_P(StageScenesTest, PondsAreSeaAndTheCameraPointsStandOnTheirGround) {
    Stage stage(GetParam());
    // Has and IsLand dereference these layers, so the test must stop here if either is missing.
    ASSERT_TRUE(stage.sea && stage.land);
    for (int pond = 0; pond < 5; ++pond)
        for (int cx = 2 + 11 * pond; cx <= 12 + 11 * pond; ++cx)
            for (int cy = 42 + 3 * pond; cy <= 62 + 3 * pond; ++cy) {
                // Each pond is a block of 11 by 21 cells, and the next one lies 11 cells on in cx
                // and 3 in cy: pond 1 covers cx 2..12 and cy 42..62, pond 5 covers cx 46..56 and
                // cy 54..74. ASSERT ends the test at the first wrong cell instead of reporting
                // hundreds.
                ASSERT_TRUE(Stage::Has(*stage.sea, {cx, cy})) << "pond " << pond + 1 << " " << cx << "," << cy;
                ASSERT_FALSE(Stage::Has(*stage.land, {cx, cy})) << "pond " << pond + 1 << " " << cx << "," << cy;
            }
    EXPECT_TRUE(stage.IsLand({7, 28})) << "production";
    EXPECT_TRUE(stage.IsLand({41.22f, 37.65f})) << "workshop";
    EXPECT_TRUE(stage.IsLand({48, 37})) << "cooking";
    // This point works out at about map cell (7.5, 48.5), which lies inside pond 1's block.
    EXPECT_FALSE(stage.IsLand({-41, 28})) << "ponds";
    // No edge of the world: every point the camera can show holds ground or sea.
    for (float x = -85; x <= 75; x += 2.5f)
        for (float y = -15; y <= 98; y += 2.5f) {
            // The cell is found through the sea layer and then used for the land layer too, so
            // both must share one cell layout.
            engine::Cell c = Stage::MapCell(*stage.sea, {x, y});
            ASSERT_TRUE(Stage::Has(*stage.sea, c) || Stage::Has(*stage.land, c)) << x << "," << y;
        }
}

TEST_P(StageScenesTest, MachineAnchorsAreGrandchildrenWithTheirPiles) {
    Stage stage(GetParam());
    std::map<std::string, Vec2> anchors;
    // Anchors are keyed by name, so a name used twice collapses into one entry and the counts
    // below come out short.
    for (Node* group : Children(*stage.level->Find("machinePoint")))
        for (Node* anchor : Children(*group)) anchors[anchor->Name()] = anchor->WorldPosition().xy();
    int machines = 0, piles = 0, areas = 0;
    // regex_match needs the whole name to fit, so a pile's name cannot pass as a machine's. Names
    // that fit none of the patterns get only the origin check.
    std::regex machine("cunchu_Machine_pos_(\\d+)"), pile("cunchu_MachineCommodity_pos_(\\d+)_(\\d)"),
        area("cunchu_BigArea_pos_(\\d+)");
    for (auto& [name, pos] : anchors) {
        EXPECT_FALSE(Same(pos, {0, 0})) << name;
        std::smatch m;
        if (std::regex_match(name, m, pile)) {
            ++piles;
            // So a pile named with 301 and 1 fails, while 301 with 2 or 201 with 1 passes.
            EXPECT_FALSE(m[2] == "1" && std::stoi(m[1]) >= 301) << name << ": these machines read the pile before";
        } else if (std::regex_match(name, m, machine)) {
            ++machines;
        } else if (std::regex_match(name, m, area)) {
            ++areas;
        }
    }
    EXPECT_EQ(machines, 11);
    EXPECT_EQ(piles, 16);
    EXPECT_EQ(areas, 3);
    // Line 1 nearest the viewer, 102 before 101, the order storage below y 26.5.
    EXPECT_LT(anchors["cunchu_Machine_pos_201"].y, anchors["cunchu_Machine_pos_202"].y);
    // Reading with [] adds a default entry for an unknown name, so these comparisons come after
    // the loop over the map.
    EXPECT_LT(anchors["cunchu_Machine_pos_202"].y, anchors["cunchu_Machine_pos_203"].y);
    EXPECT_LT(anchors["cunchu_Machine_pos_102"].y, anchors["cunchu_Machine_pos_101"].y);
    EXPECT_LT(anchors["cunchu_BigArea_pos_30"].y, 26.5f);
}

TEST_P(StageScenesTest, VehiclesHaveTheirListsOnRoadsAndWater) {
    Stage stage(GetParam());
    // Minimum sizes of lists 0..3 per vehicle, in the order 1001 .. 1008.
    const std::vector<std::vector<std::size_t>> sizes = {{5, 21, 2, 2}, {1, 3, 2, 1}, {2, 3, 1, 1}, {3, 9, 3, 3},
                                                         {9, 9, 3, 3},  {1, 1, 1, 1}, {1, 5, 1, 1}, {2, 5, 0, 0}};
    std::vector<Node*> vehicles = Children(*stage.level->Find("carPoint"));
    // The position under carPoint alone decides the id, and sizes is indexed by it, so the count
    // must be right before the loop starts.
    ASSERT_EQ(vehicles.size(), 8u);
    std::vector<Vec2> sleepSpots;
    for (std::size_t v = 0; v < vehicles.size(); ++v) {
        int id = 1001 + int(v);
        std::vector<Node*> lists = Children(*vehicles[v]);
        ASSERT_EQ(lists.size(), 4u) << id;
        // Collects the points of all four lists of one vehicle, so a point may not return even in
        // another list; two vehicles may still share one, apart from sleep spots.
        std::vector<Vec2> all;
        for (std::size_t l = 0; l < 4; ++l) {
            std::vector<Node*> points = Children(*lists[l]);
            EXPECT_GE(points.size(), sizes[v][l]) << id << " list " << l;
            for (Node* p : points) {
                Vec2 pos = p->WorldPosition().xy();
                for (Vec2 other : all) EXPECT_FALSE(Same(pos, other)) << p->Name() << " repeats a point";
                all.push_back(pos);
                bool ship = id == 1001 || id == 1008;
                // The two ships must keep off land in all four lists. The other vehicles must be
                // on the road in lists 0 to 2, while their list 3 has no ground check.
                if (ship) {
                    EXPECT_FALSE(stage.IsLand(pos)) << p->Name() << " is on land";
                } else if (l < 3) {
                    EXPECT_TRUE(stage.IsRoad(pos)) << p->Name() << " is off the road";
                }
                if (l == 3) {
                    // Unlike the check above, this one runs across vehicles, because sleepSpots
                    // lives for the whole test.
                    for (Vec2 other : sleepSpots) EXPECT_FALSE(Same(pos, other)) << p->Name() << " shares a sleep spot";
                    sleepSpots.push_back(pos);
                }
            }
        }
    }
}

TEST_P(StageScenesTest, TheDroneWaitsOnItsPadBesideTheOrderCarsUnloadingPoint) {
    Stage stage(GetParam());
    // Without the anchor the drone would stand at the world's origin, far from any road.
    Node* pad = stage.level->Find("wurenji_point");
    ASSERT_NE(pad, nullptr);
    Vec2 at = pad->WorldPosition().xy();
    EXPECT_TRUE(stage.IsLand(at));
    Node* unload = stage.level->FindDeep("car_1006_2_0");
    ASSERT_NE(unload, nullptr);
    Vec2 put = unload->WorldPosition().xy();
    EXPECT_LT(std::hypot(at.x - put.x, at.y - put.y), 4.0f) << "the drone collects what the order car puts down";
}

TEST_P(StageScenesTest, EveryManagerHasTwoPointsAndTheAdCatARoute) {
    Stage stage(GetParam());
    std::map<int, std::size_t> groups;
    for (Node* group : Children(*stage.level->Find("catManagerPoint"))) {
        std::string name = group->Name();
        std::size_t split = name.find('_');
        ASSERT_NE(split, std::string::npos) << name;
        // The key is what follows the first underscore, with its sign kept, so a name ending in
        // "_-1" gives -1. Text that is no number makes stoi throw and the test fail.
        int key = std::stoi(name.substr(split + 1));
        // Must come before the assignment below, which creates the key.
        EXPECT_EQ(groups.count(key), 0u) << name << " repeats a key";
        groups[key] = group->ChildCount();
    }
    // A missing manager reads as 0 points through [] and so fails the comparison.
    for (int card = 1; card <= 38; ++card) EXPECT_EQ(groups[card], 2u) << "manager " << card;
    EXPECT_GE(groups[-1], 5u);
}

// Range leaves out its end, so this runs stages 1 to 8; another stage needs a higher end.
INSTANTIATE_TEST_SUITE_P(AllStages, StageScenesTest, ::testing::Range(1, 9));

}  // namespace
