#pragma once
// The level map of a stage scene: its tile layers, the fish ponds and the anchor nodes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/world/Component.h"
#include "engine/world/Sprite.h"
#include "engine/world/TileLayer.h"

namespace engine {
class Node;
}  // namespace engine

namespace Varnok {

class Fishpond;

/// A cell of the stage's isometric map. Cell (x, y) has its centre at (x - y, (x + y) / 2) world
/// units from the map's origin, y up, so x runs up-right and y up-left on screen.
struct GridCell {
    int x = 0, y = 0;
    constexpr bool operator==(const GridCell&) const = default;
};

/// The level map component of a stage scene, on its node "LevelManager". The scene author lays
/// the map out; this component finds the tile layers under "Grid", reads the pond tiles from the
/// sprites of the hidden child "tiles" (one child per tile field, named like the field), and
/// names the anchor nodes that the construction code reads. The tile layers stand half a unit
/// above the map's origin (under "Grid" at (0, 0.5)): the engine layer counts its cells the other
/// way round, so map cell (x, y) is tile cell (-y, -x).
class LevelManager : public engine::Component {
public:
    /// The component on `node`, added when the scene did not carry one.
    static LevelManager& On(engine::Node& node);

    engine::Ref<engine::TileLayer> sea_layer, land_layer, road_layer, tree_layer;
    std::optional<engine::Sprite> fishpondlockTile, fishpondUnlockTile, buoyshort, buoylong, buoylong2;
    /// Lower-left and upper-right cells of pond 1, 2, ... (index: pond id - 1).
    std::vector<GridCell> fishpondMixPos, fishpondMaxPos;
    engine::Ref<engine::Node> carPoint, machinePoint, catManagerPoint, viphouse, JianTouPoint, FishPoint, WorkShopPoint;

    /// How the map reads a pond's record of the current stage; null when the stage has none.
    std::function<const Fishpond*(int fishpondId)> pondRecord;
    /// The pond ids of the current stage's records, in their order.
    std::function<std::vector<int>()> pondIds;

    /// The five ponds of every stage: pond 1 spans (3, 43) to (11, 61), each next one (11, 3) further.
    static void DefaultPonds(std::vector<GridCell>& mins, std::vector<GridCell>& maxs);

    GridCell GetMinGridPosition(int fishpondId) const;
    GridCell GetMaxGridPosition(int fishpondId) const;
    /// Redraws one pond's sea and buoy tiles after its record.
    void UpdateFishpond(int id);
    /// Redraws every pond that has a record in the current stage.
    void InitFishpond();
    engine::Node* GetFishpondWarehousePosNode(int fishpondId) const;
    void ShowTentacle(const std::string& name, bool show);

    /// The grid's cells and world points.
    GridCell WorldToGrid(engine::Vec2 world) const;
    engine::Vec2 GridToWorld(GridCell cell) const;

    /// Finds the layers, tiles and anchors again; done on wake, and by tests after building a map.
    void FindParts();

protected:
    void Awake() override { FindParts(); }
    void Start() override { InitFishpond(); }

private:
    engine::Vec2 GridOrigin() const;
    void SetTile(engine::TileLayer* layer, GridCell cell, const std::optional<engine::Sprite>& tile);
};

}  // namespace Varnok
