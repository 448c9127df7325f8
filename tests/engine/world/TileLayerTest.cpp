#include "engine/world/TileLayer.h"

#include <gtest/gtest.h>

#include "engine/world/Node.h"
#include "engine/world/SceneRenderer.h"

using namespace engine;

namespace {

Sprite Tile(std::string name, TextureId texture = 1) {
    Sprite s;
    s.name = std::move(name);
    s.texture = texture;
    s.region = {0, 0, 200, 100};
    s.textureSize = {256, 256};
    s.size = {200, 100};
    return s;
}

}  // namespace

TEST(TileLayer, CellCentresRoundTripAndDiamondsAreTwoByOne) {
    for (Cell c : {Cell{0, 0}, Cell{3, 1}, Cell{-2, 5}, Cell{-7, -9}, Cell{120, -64}}) {
        Vec2 centre = TileLayer::CellCenter(c);
        EXPECT_EQ(TileLayer::LocalToCell(centre), c) << c.x << "," << c.y;
        // Just inside each of the four corners of the diamond is still this cell.
        for (Vec2 d : {Vec2{0.99f, 0}, Vec2{-0.99f, 0}, Vec2{0, 0.49f}, Vec2{0, -0.49f}})
            EXPECT_EQ(TileLayer::LocalToCell(centre + d), c) << c.x << "," << c.y << " + " << d.x << "," << d.y;
    }
    EXPECT_EQ(TileLayer::CellCenter({1, 0}) - TileLayer::CellCenter({0, 0}), (Vec2{1, -0.5f}));
    EXPECT_EQ(TileLayer::CellCenter({0, 1}) - TileLayer::CellCenter({0, 0}), (Vec2{-1, -0.5f}));
}

TEST(TileLayer, PointsOnEdgesAndCornersBelongToExactlyOneCell) {
    struct Case {
        Vec2 point;
        Cell cell;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},           // back corner of (0, 0), shared by four cells
        {{1, -0.5f}, {1, 0}},       // right corner of (0, 0)
        {{-1, -0.5f}, {0, 1}},      // left corner of (0, 0)
        {{0, -1}, {1, 1}},          // front corner of (0, 0)
        {{0.5f, -0.75f}, {1, 0}},   // midpoint of the edge between (0, 0) and (1, 0)
        {{-0.5f, -0.75f}, {0, 1}},  // midpoint of the edge between (0, 0) and (0, 1)
        {{-2, 1}, {-2, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TileLayer::LocalToCell(c.point), c.cell) << c.point.x << "," << c.point.y;
        // Nudged a hair up, towards the back, the point falls in a cell behind.
        Cell nudged = TileLayer::LocalToCell(c.point + Vec2{0, 1e-4f});
        EXPECT_TRUE(nudged.x <= c.cell.x && nudged.y <= c.cell.y);
    }
}

TEST(TileLayer, WorldConversionFollowsTheNode) {
    Node root;
    Node& ground = root.AddChild("ground");
    ground.SetPosition(Vec2{10, 20});
    auto& layer = ground.Add<TileLayer>();
    EXPECT_EQ(layer.WorldToCell({10, 20}), (Cell{0, 0}));
    EXPECT_EQ(layer.CellToWorld({2, 0}), (Vec2{12, 18.5f}));
    EXPECT_EQ(layer.WorldToCell(layer.CellToWorld({-4, 6})), (Cell{-4, 6}));
}

TEST(TileLayer, SetsAndClearsTilesAnywhere) {
    Node root;
    auto& layer = root.Add<TileLayer>();
    layer.SetTile({2, 3}, Tile("grass"));
    layer.SetTile({-5, 1}, Tile("sand", 2));
    layer.SetTile({2, 3}, Tile("sand", 2));
    EXPECT_EQ(layer.TileCount(), 2u);
    ASSERT_NE(layer.TileAt({2, 3}), nullptr);
    EXPECT_EQ(layer.TileAt({2, 3})->name, "sand");
    EXPECT_EQ(layer.TileAt({-5, 1})->name, "sand");
    EXPECT_EQ(layer.TileAt({0, 0}), nullptr);
    EXPECT_EQ(layer.TileAt({100, 100}), nullptr);
    layer.ClearTile({2, 3});
    layer.ClearTile({2, 3});
    layer.ClearTile({50, 50});
    EXPECT_EQ(layer.TileCount(), 1u);
    EXPECT_EQ(layer.TileAt({2, 3}), nullptr);
}

TEST(TileLayer, EmitsOnlyTilesInViewBackToFront) {
    Node root;
    auto& layer = root.Add<TileLayer>();
    for (int x = -50; x < 50; ++x)
        for (int y = -50; y < 50; ++y) layer.SetTile({x, y}, Tile("grass"));
    Camera camera;
    camera.SetOutputSize({750, 1560});
    SceneRenderer scene;
    DrawList list;
    scene.Draw(root, camera, list);

    // The view is 7.5 x 15.6 units: about 60 diamonds of 1 square unit, plus a margin ring.
    EXPECT_GT(layer.LastEmitted(), 100u);
    EXPECT_LT(layer.LastEmitted(), 400u);
    EXPECT_EQ(list.indices.size(), layer.LastEmitted() * 6);
    EXPECT_EQ(list.commands.size(), 1u) << "one texture, one draw call";
    // Back to front: each quad's top edge is no higher on screen than the previous tile row's.
    float lastCentreY = -1e9f;
    for (std::size_t q = 0; q < layer.LastEmitted(); ++q) {
        float centreY = (list.vertices[q * 4].position.y + list.vertices[q * 4 + 2].position.y) / 2;
        EXPECT_GE(centreY, lastCentreY - 1e-3f);
        lastCentreY = centreY;
    }

    camera.position = {1000, 0};
    list.Clear();
    scene.Draw(root, camera, list);
    EXPECT_TRUE(list.vertices.empty()) << "a layer entirely out of view is culled";
}
