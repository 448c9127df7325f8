/*
 * Finds the map's layers, tile sprites and anchors by node path, then paints the ponds from their
 * records. Waking does the lookup and starting walks the pond ids, so both record callbacks must
 * be set by then for that first pass to draw. Painting works in map cells, which become world
 * points and then each layer's own cells. A missing node leaves an empty reference, and tile
 * writes skip a missing layer.
 */
#include "scene/LevelManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/world/Node.h"
#include "engine/world/SpriteRenderer.h"
#include "player/FishFarmRecords.h"

namespace Varnok {
namespace {

constexpr int kManagedPondCount = 5;
// Returned for a pond id outside the table; ids start at 1, so 0 gets it too.
constexpr GridCell kNoCell{0, -1};

engine::TileLayer* LayerAt(const engine::Node& root, std::string_view path) {
    engine::Node* node = root.Find(path);
    return node ? node->Get<engine::TileLayer>() : nullptr;
}

std::optional<engine::Sprite> TileAt(const engine::Node& root, std::string_view name) {
    engine::Node* tiles = root.Find("tiles");
    engine::Node* node = tiles ? tiles->Find(name) : nullptr;
    auto* renderer = node ? node->Get<engine::SpriteRenderer>() : nullptr;
    if (!renderer) return std::nullopt;
    return renderer->sprite;
}

}  // namespace

LevelManager& LevelManager::On(engine::Node& node) {
    if (auto* existing = node.Get<LevelManager>()) return *existing;
    return node.Add<LevelManager>();
}

void LevelManager::DefaultPonds(std::vector<GridCell>& mins, std::vector<GridCell>& maxs) {
    mins.clear();
    maxs.clear();
    for (int i = 0; i < kManagedPondCount; ++i) {
        // The step of 11 in x is a pond's 9 cells plus a border cell on both sides, so
        // neighbouring borders do not overlap: pond 1 reaches x 12 with its border, and pond 2
        // starts at 13.
        mins.push_back({3 + 11 * i, 43 + 3 * i});
        maxs.push_back({11 + 11 * i, 61 + 3 * i});
    }
}

void LevelManager::FindParts() {
    engine::Node& root = GetNode();
    sea_layer = LayerAt(root, "Grid/sea_layer");
    land_layer = LayerAt(root, "Grid/land_layer");
    road_layer = LayerAt(root, "Grid/road_layer");
    tree_layer = LayerAt(root, "Grid/tree_layer");
    fishpondlockTile = TileAt(root, "fishpondlockTile");
    fishpondUnlockTile = TileAt(root, "fishpondUnlockTile");
    buoyshort = TileAt(root, "buoyshort");
    buoylong = TileAt(root, "buoylong");
    buoylong2 = TileAt(root, "buoylong2");
    // Corners that are already filled in are kept, so repeating the lookup does not reset them.
    if (fishpondMixPos.empty()) DefaultPonds(fishpondMixPos, fishpondMaxPos);
    carPoint = root.Find("carPoint");
    machinePoint = root.Find("machinePoint");
    catManagerPoint = root.Find("catManagerPoint");
    viphouse = root.Find("viphouse");
    JianTouPoint = root.Find("JianTouPoint");
    FishPoint = root.Find("FishPoint");
    WorkShopPoint = root.Find("WorkShopPoint");
}

GridCell LevelManager::GetMinGridPosition(int fishpondId) const {
    if (fishpondId <= 0 || fishpondId > int(fishpondMixPos.size())) return kNoCell;
    return fishpondMixPos[std::size_t(fishpondId - 1)];
}

GridCell LevelManager::GetMaxGridPosition(int fishpondId) const {
    if (fishpondId <= 0 || fishpondId > int(fishpondMaxPos.size())) return kNoCell;
    return fishpondMaxPos[std::size_t(fishpondId - 1)];
}

engine::Vec2 LevelManager::GridOrigin() const {
    // The tile layers stand half a unit above the map's origin (the "Grid" node at (0, 0.5)), so
    // that map cell (x, y) is tile cell (-y, -x) of each layer.
    engine::Node* layer = sea_layer ? &sea_layer->GetNode() : GetNode().Find("Grid");
    engine::Vec2 at = (layer ? layer->WorldPosition() : GetNode().WorldPosition()).xy();
    return at - engine::Vec2{0, 0.5f};
}

GridCell LevelManager::WorldToGrid(engine::Vec2 world) const {
    // Inverts GridToWorld: x - y = p.x and (x + y) / 2 = p.y give x = p.y + p.x / 2. An offset of
    // (-40, 23) yields gx 3 and gy 43.
    engine::Vec2 p = world - GridOrigin();
    // Cell (x, y) is the diamond around its centre: |gx - x| and |gy - y| at most a half.
    float gx = p.x * 0.5f + p.y, gy = p.y - p.x * 0.5f;
    // Floor after adding a half also rounds correctly below zero: -0.6 becomes -1, where a plain
    // cast would give 0.
    return {int(std::floor(gx + 0.5f)), int(std::floor(gy + 0.5f))};
}

engine::Vec2 LevelManager::GridToWorld(GridCell cell) const {
    return GridOrigin() + engine::Vec2{float(cell.x - cell.y), 0.5f * float(cell.x + cell.y)};
}

void LevelManager::SetTile(engine::TileLayer* layer, GridCell cell, const std::optional<engine::Sprite>& tile) {
    if (!layer) return;
    engine::Cell at = layer->WorldToCell(GridToWorld(cell));
    // An empty tile erases the cell, which is how buoys are removed.
    if (tile)
        layer->SetTile(at, *tile);
    else
        layer->ClearTile(at);
}

void LevelManager::InitFishpond() {
    if (!pondIds) return;
    for (int id : pondIds()) UpdateFishpond(id);
}

void LevelManager::UpdateFishpond(int id) {
    const Fishpond* pond = pondRecord ? pondRecord(id) : nullptr;
    // Comes before the record check, so a pond without a record still shows its lock.
    if (engine::Node* lock = GetNode().Find("other/fishpond_lock_" + std::to_string(id)))
        lock->SetActive(!(pond && pond->isOpend));
    if (!pond) return;
    bool open = pond->isOpend;
    GridCell min = GetMinGridPosition(id), max = GetMaxGridPosition(id);
    // Covers one border cell around the pond: for pond 1, x 2 to 12 and y 42 to 62.
    for (int i = min.x - 1; i <= max.x + 1; ++i) {
        for (int j = min.y - 1; j <= max.y + 1; ++j) {
            SetTile(sea_layer.Get(), {i, j}, open ? fishpondUnlockTile : fishpondlockTile);
            const std::optional<engine::Sprite>* buoy = nullptr;
            // For pond 1 the side columns x 2 and 12 get a buoy at y 43, 45 to 61. On the top row
            // y 62, x 3 takes the short one and x 5, 7, 9 and 11 the second long one. The short
            // case must be tested first, because x 3 also passes the even test. The bottom row
            // gets none.
            if ((i == min.x - 1 || i == max.x + 1) && (j - min.y) % 2 == 0)
                buoy = &buoylong;
            else if (i == min.x && j == max.y + 1)
                buoy = &buoyshort;
            else if (j == max.y + 1 && (i - min.x) % 2 == 0)
                buoy = &buoylong2;
            // Road tiles off the buoy pattern stay untouched; locking clears just the cells that
            // opening fills.
            if (!buoy) continue;
            if (open)
                SetTile(road_layer.Get(), {i, j}, *buoy);
            else
                SetTile(road_layer.Get(), {i, j}, std::nullopt);
        }
    }
}

engine::Node* LevelManager::GetFishpondWarehousePosNode(int fishpondId) const {
    return GetNode().Find("other/fishond_warehouse_pos_" + std::to_string(fishpondId));
}

void LevelManager::ShowTentacle(const std::string& name, bool show) {
    if (engine::Node* node = GetNode().Find("tentacle/" + name)) node->SetActive(show);
}

}  // namespace Varnok
