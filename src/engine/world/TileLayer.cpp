/*
 * Stores a diamond-shaped tile map and draws the part in view from back to front. Cells hold
 * indices into `palette_` in a row-by-row grid that Grow enlarges as SetTile reaches outside it.
 * ToGround and CellCenter convert between layer space and cells, and Emit uses both to pick and
 * place tiles. `reach_` widens the culling box and the drawn range by the same amount.
 */
#include "engine/world/TileLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Bounds.h"
#include "engine/world/Node.h"
#include "engine/world/SpriteMesh.h"

namespace engine {
namespace {

// Ground coordinates (one per cell side) of a point of the layer's space.
void ToGround(Vec2 p, float& gx, float& gy) {
    // Undoes CellCenter: cell (2, 1) has its centre at (1, -2), which gives gx 2.5 and gy 1.5, the
    // middle of that cell.
    gx = p.x * 0.5f - p.y;
    gy = -p.x * 0.5f - p.y;
}

}  // namespace

Cell TileLayer::LocalToCell(Vec2 local) {
    float gx, gy;
    ToGround(local, gx, gy);
    // Floor rather than a plain cast, which would round -0.5 to 0 and merge cells -1 and 0.
    return {int(std::floor(gx)), int(std::floor(gy))};
}

Vec2 TileLayer::CellCenter(Cell c) {
    return {float(c.x - c.y), -0.5f * float(c.x + c.y + 1)};
}

Cell TileLayer::WorldToCell(Vec2 world) const {
    Vec3 origin = GetNode().WorldPosition();
    return LocalToCell(world - origin.xy());
}

Vec2 TileLayer::CellToWorld(Cell cell) const {
    return CellCenter(cell) + GetNode().WorldPosition().xy();
}

// Returns a 1-based index, since 0 in `cells_` means empty. Sprites that agree in name, texture
// and region share the entry stored first, whatever their other fields say.
std::uint16_t TileLayer::PaletteIndex(const Sprite& sprite) {
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        const Sprite& p = palette_[i];
        if (p.name == sprite.name && p.texture == sprite.texture && p.region == sprite.region)
            return std::uint16_t(i + 1);
    }
    palette_.push_back(sprite);
    // A tile's reach bounds the cells that can show inside the view.
    Rect r = SpriteRect(sprite);
    // The farthest any side lies from the pivot, in world units.
    float reach = std::max({-r.x, r.Right(), -r.y, r.Top()}) / Canvas::kPixelsPerUnit;
    reach_ = std::max(reach_, reach);
    return std::uint16_t(palette_.size());
}

bool TileLayer::Inside(Cell c) const {
    return c.x >= originX_ && c.y >= originY_ && c.x < originX_ + width_ && c.y < originY_ + height_;
}

void TileLayer::Grow(Cell c) {
    if (Inside(c)) return;
    // A zero width or height means there is no grid yet, so its origin must not pull on the new
    // box.
    int x0 = width_ ? std::min(originX_, c.x) : c.x, y0 = height_ ? std::min(originY_, c.y) : c.y;
    int x1 = width_ ? std::max(originX_ + width_, c.x + 1) : c.x + 1;
    int y1 = height_ ? std::max(originY_ + height_, c.y + 1) : c.y + 1;
    std::vector<std::uint16_t> grown(std::size_t(x1 - x0) * std::size_t(y1 - y0), 0);
    // Rows shift to their place in the new box. A 2 x 2 grid at (0, 0) that takes in (-1, 3)
    // becomes 3 x 4, and its first row lands at offset 1, its second at 4.
    for (int y = 0; y < height_; ++y)
        std::copy_n(cells_.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(width_)), width_,
                    grown.begin() + std::ptrdiff_t(std::size_t(originY_ + y - y0) * std::size_t(x1 - x0) +
                                                   std::size_t(originX_ - x0)));
    cells_ = std::move(grown);
    originX_ = x0;
    originY_ = y0;
    width_ = x1 - x0;
    height_ = y1 - y0;
}

void TileLayer::SetTile(Cell cell, const Sprite& sprite) {
    std::uint16_t index = PaletteIndex(sprite);
    Grow(cell);
    // Taken after Grow, which replaces `cells_` and would leave an earlier reference dangling.
    std::uint16_t& slot = cells_[IndexOf(cell)];
    // Overwriting a tile leaves the count alone, so `count_` stays the number of filled cells.
    if (slot == 0) ++count_;
    slot = index;
}

void TileLayer::ClearTile(Cell cell) {
    if (!Inside(cell)) return;
    std::uint16_t& slot = cells_[IndexOf(cell)];
    if (slot != 0) --count_;
    slot = 0;
}

const Sprite* TileLayer::TileAt(Cell cell) const {
    if (!Inside(cell)) return nullptr;
    std::uint16_t slot = cells_[IndexOf(cell)];
    // Points into `palette_`, so a later SetTile that adds a new sprite may invalidate it.
    return slot ? &palette_[slot - 1] : nullptr;
}

bool TileLayer::Bounds(Rect& world) const {
    if (count_ == 0) {
        world = {};
        return true;
    }
    // The grid's diamond corners, widened by the tiles' reach.
    Vec2 origin = GetNode().WorldPosition().xy();
    Vec2 corners[4] = {CellCenter({originX_, originY_}), CellCenter({originX_ + width_ - 1, originY_}),
                       CellCenter({originX_, originY_ + height_ - 1}),
                       CellCenter({originX_ + width_ - 1, originY_ + height_ - 1})};
    Rect grid = BoundsOf(corners);
    // The extra 1 covers the cell itself, which extends 1 unit sideways and 0.5 up and down from
    // its centre.
    float pad = reach_ + 1;
    world = {origin.x + grid.x - pad, origin.y + grid.y - pad, grid.w + 2 * pad, grid.h + 2 * pad};
    return true;
}

void TileLayer::Emit(DrawContext& context) {
    lastEmitted_ = 0;
    if (count_ == 0) return;
    Vec2 origin = GetNode().WorldPosition().xy();
    // The view in the layer's space, widened so that a tile whose sprite pokes in still draws.
    float pad = reach_ + 1;
    Rect v = context.view;
    Rect view{v.x - origin.x - pad, v.y - origin.y - pad, v.w + 2 * pad, v.h + 2 * pad};
    float gx[4], gy[4];
    // The ground axes run diagonally to the view, so the cell range comes from all four corners. A
    // view with x 0 to 4 and y -3 to -1 gives cells x 1 to 5 and y -1 to 3, before clamping to the
    // grid.
    ToGround({view.x, view.y}, gx[0], gy[0]);
    ToGround({view.Right(), view.y}, gx[1], gy[1]);
    ToGround({view.x, view.Top()}, gx[2], gy[2]);
    ToGround({view.Right(), view.Top()}, gx[3], gy[3]);
    int minX = std::max(originX_, int(std::floor(*std::min_element(gx, gx + 4))));
    int maxX = std::min(originX_ + width_ - 1, int(std::floor(*std::max_element(gx, gx + 4))));
    int minY = std::max(originY_, int(std::floor(*std::min_element(gy, gy + 4))));
    int maxY = std::min(originY_ + height_ - 1, int(std::floor(*std::max_element(gy, gy + 4))));
    if (minX > maxX || minY > maxY) return;

    const Affine toScreen = PixelsToScreen(context);
    constexpr float ppu = Canvas::kPixelsPerUnit;
    // Back to front: a smaller x + y lies higher on screen, farther back.
    for (int sum = minX + minY; sum <= maxX + maxY; ++sum) {
        // Keeps y = sum - x within its range. With x 1 to 5, y -1 to 3 and sum 6, x runs from 3 to
        // 5, giving (3, 3), (4, 2) and (5, 1).
        int xFrom = std::max(minX, sum - maxY), xTo = std::min(maxX, sum - minY);
        for (int x = xFrom; x <= xTo; ++x) {
            Cell cell{x, sum - x};
            std::uint16_t slot = cells_[IndexOf(cell)];
            if (!slot) continue;
            Vec2 c = CellCenter(cell);
            // The cell range is a diamond on screen that overshoots the view, so cells beyond its
            // corners are dropped here.
            if (!view.Contains(c)) continue;
            const Sprite& sprite = palette_[slot - 1];
            Affine m = toScreen * Affine{1, 0, 0, 1, c.x * ppu, c.y * ppu};
            EmitSpriteRect(context.list, sprite, m, SpriteRect(sprite), color);
            ++lastEmitted_;
        }
    }
}

}  // namespace engine
