#pragma once
// An isometric ground of diamond cells, each showing one tile sprite.

#include <cstdint>
#include <vector>

#include "engine/world/Drawable.h"
#include "engine/world/Sprite.h"

namespace engine {

/// A cell of an isometric grid. x runs down-right and y down-left on screen, as in the art.
struct Cell {
    int x = 0, y = 0;
    constexpr bool operator==(const Cell&) const = default;
};

/// A ground of 2 x 1 world-unit diamonds. Cell (0, 0) has its back corner on the node; a tile's
/// sprite pivot sits on its cell's centre. Tiles change at run time; only cells that meet the
/// camera's view are emitted, back to front. The node is expected to be neither rotated nor scaled.
class TileLayer : public Drawable {
public:
    static constexpr float kCellWidth = 2, kCellHeight = 1;

    /// The cell under a point of the layer's own space. Each cell owns its back edges, so a point
    /// exactly on an edge always lands in the same one.
    static Cell LocalToCell(Vec2 local);
    /// The centre of a cell in the layer's own space.
    static Vec2 CellCenter(Cell cell);

    Cell WorldToCell(Vec2 world) const;
    Vec2 CellToWorld(Cell cell) const;

    void SetTile(Cell cell, const Sprite& sprite);
    void ClearTile(Cell cell);
    /// The tile's sprite, or null for an empty cell.
    const Sprite* TileAt(Cell cell) const;
    std::size_t TileCount() const { return count_; }
    /// Tiles emitted by the last draw, for checking the culling.
    std::size_t LastEmitted() const { return lastEmitted_; }

    Color color;

    bool Bounds(Rect& world) const override;
    void Emit(DrawContext& context) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TileLayer>(*this); }

private:
    std::uint16_t PaletteIndex(const Sprite& sprite);
    bool Inside(Cell cell) const;
    void Grow(Cell cell);
    std::size_t IndexOf(Cell cell) const {
        return std::size_t(cell.y - originY_) * std::size_t(width_) + std::size_t(cell.x - originX_);
    }

    std::vector<Sprite> palette_;       // distinct tile sprites; a cell holds index + 1
    std::vector<std::uint16_t> cells_;  // width_ x height_ cells from (originX_, originY_)
    int originX_ = 0, originY_ = 0, width_ = 0, height_ = 0;
    std::size_t count_ = 0, lastEmitted_ = 0;
    float reach_ = 0;  // how far (world units) a tile's sprite reaches beyond its cell's centre
};

}  // namespace engine
