// The scene-building tools: the floor layout, the grid's cells and the drawing pad's lines.
#include "scene/SceneTools.h"

#include <gtest/gtest.h>

#include "engine/world/Node.h"
#include "engine/world/SpriteRenderer.h"

namespace {

using namespace Varnok;

// Nine tiles of 200 by 100 fill a 5 by 5 floor. The expected table shows which tile index goes
// where: four corners, four edges, and index 6 for the nine inner cells.
TEST(SceneToolsTest, TheFloorPutsCornerEdgeAndMiddleTilesInADiamond) {
    engine::Node floor("floor");
    auto& sort = floor.Add<SortFloor>();
    for (std::size_t k = 0; k < 9; ++k) {
        sort.tiles[k].name = "tile" + std::to_string(k);
        sort.tiles[k].size = {200, 100};
    }
    sort.Sort();
    ASSERT_EQ(floor.ChildCount(), 25u);
    std::vector<std::vector<int>> rows = {
        {7, 0, 0, 0, 2}, {3, 6, 6, 6, 1}, {3, 6, 6, 6, 1}, {3, 6, 6, 6, 1}, {8, 4, 4, 4, 5}};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) EXPECT_EQ(sort.TileIndex(i, j), rows[i][j]) << i << " " << j;
    // Tile (i, j) at i H + j V less the centring offset, H = (1, -0.5), V = (1, 0.5).
    engine::Vec3 first = floor.Child(0).Position(), next = floor.Child(1).Position();
    // Child 0 is tile (0, 0), so its position is just the negated offset. Child 1 is tile (0, 1),
    // one V further on.
    EXPECT_FLOAT_EQ(first.x, -4);
    EXPECT_FLOAT_EQ(first.y, 0.5f);
    EXPECT_FLOAT_EQ(next.x - first.x, 1);
    EXPECT_FLOAT_EQ(next.y - first.y, 0.5f);
    // The count is read after the flush, once the destroyed tiles have left the tree.
    sort.Sort();
    engine::Node::FlushDestroyed();
    EXPECT_EQ(floor.ChildCount(), 25u) << "the old tiles go";
}

TEST(SceneToolsTest, GridCellsRoundHalfAwayFromZeroAndThePadDrawsLines) {
    // The negative half matters: rounding by floor(x + 0.5) would put -0.5 in cell 0 instead of
    // -1.
    EXPECT_EQ(MapGridDraw::CellOf({0.5f, -0.5f}), (std::array<int, 2>{1, -1}));
    EXPECT_EQ(MapGridDraw::CellOf({0.49f, -1.49f}), (std::array<int, 2>{0, -1}));
    engine::Node pad("pad");
    auto& lines = pad.Add<DrawLines>();
    lines.lineColor = engine::Color::Hex(0xFFFFFF);
    lines.Setup(8, 8);
    lines.lineColor = engine::Color::Hex(0x000000);
    lines.Line({1, 1}, {5, 1});
    // Four bytes per pixel, eight pixels per row: (5, 1) starts at byte 52.
    auto black = [&](int x, int y) { return lines.Pixels()[std::size_t(y * 8 + x) * 4] == 0; };
    for (int x = 1; x <= 5; ++x) EXPECT_TRUE(black(x, 1)) << x;
    EXPECT_FALSE(black(6, 1));
    EXPECT_FALSE(black(1, 2));
}

}  // namespace
