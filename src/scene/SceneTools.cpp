/*
 * Builds the visible parts of five layout tools that work independently of each other. The floor
 * turns a row and column into a position through two step vectors, and into a sprite by the tile's
 * place on the border. The line tools fill LineRenderer children, and the grid reuses its children
 * from frame to frame. The drawing pad maps screen points into a pixel buffer in memory and
 * uploads that buffer after a line, so Setup has to run before a stroke leaves a mark.
 */
#include "scene/SceneTools.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/Canvas.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/Node.h"
#include "engine/world/Renderer.h"
#include "engine/world/SpriteRenderer.h"
#include "scene/ScenePointer.h"

namespace Varnok {

// ---- SortFloor

engine::Vec2 SortFloor::TileSize() const {
    const engine::Sprite& first = tiles[0];
    return {first.size.x / engine::Canvas::kPixelsPerUnit, first.size.y / engine::Canvas::kPixelsPerUnit};
}

int SortFloor::TileIndex(int i, int j) const {
    // The row is tested before the column, and column 0 before the last one, so a floor of a
    // single tile gets sprite 7. In a 5 by 5 floor, tile (0, 4) gets 2 and tile (2, 2) gets 6.
    int lastRow = topLeft2BottomRightCount - 1, lastColumn = topRight2BottomLeftCount - 1;
    auto pick = [&](int first, int middle, int last) { return j == 0 ? first : j == lastColumn ? last : middle; };
    if (i == 0) return pick(7, 0, 2);
    if (i == lastRow) return pick(8, 4, 5);
    return pick(3, 6, 1);
}

void SortFloor::Place(engine::Vec2 at, const engine::Sprite& sprite, int i, int j) {
    engine::Node& tile = GetNode().AddChild("tile_" + std::to_string(i) + "_" + std::to_string(j));
    tile.SetPosition(at);
    tile.Add<engine::SpriteRenderer>().sprite = sprite;
    made_.push_back(&tile);
}

void SortFloor::Sort() {
    for (engine::Node* tile : made_) tile->Destroy();
    made_.clear();
    engine::Vec2 size = TileSize();
    float width = size.x + x, height = size.y + y;
    // One step in i goes half a tile right and down, one step in j half a tile right and up, which
    // makes the diamond. With 5 by 5 tiles of 1 by 1 unit the offset is (2, -0.5), so tile (2, 2)
    // lands at (0, 0.5).
    engine::Vec2 h{width / 2, -height / 2}, v{width / 2, height / 2};
    float c1 = float(topLeft2BottomRightCount), c2 = float(topRight2BottomLeftCount);
    engine::Vec2 offset{(h.x * c1 + v.x * c2) / 2 - width / 2, (h.y * c1 + v.y * c2) / 2 - height / 2};
    for (int i = 0; i < topLeft2BottomRightCount; ++i)
        for (int j = 0; j < topRight2BottomLeftCount; ++j)
            Place({h.x * float(i) + v.x * float(j) - offset.x, h.y * float(i) + v.y * float(j) - offset.y},
                  tiles[std::size_t(TileIndex(i, j))], i, j);
}

void SortFloor::SortSingle() {
    // Forgotten before the children go, so that a later Sort does not destroy the same nodes again
    // through stale pointers. Place then records the new tiles for it.
    made_.clear();
    // Counted down from the end, so a child that leaves the list does not shift the ones still to
    // be visited.
    for (std::size_t c = GetNode().ChildCount(); c > 0; --c) GetNode().Child(c - 1).Destroy();
    engine::Vec2 size = TileSize();
    // Steps are a whole tile in each axis, twice those of Sort without padding, and no offset is
    // taken off: tile (0, 0) sits at the origin.
    engine::Vec2 h{size.x, size.y}, v{size.x, -size.y};
    for (int i = 0; i < topLeft2BottomRightCount; ++i)
        for (int j = 0; j < topRight2BottomLeftCount; ++j) {
            engine::Log::Info("Floor tile {} {}: H ({}, {}), V ({}, {}).", i, j, h.x, h.y, v.x, v.y);
            Place({h.x * float(i) + v.x * float(j), h.y * float(i) + v.y * float(j)}, tiles[0], i, j);
        }
}

// ---- DrawLine

void DrawLine::Start() {
    const engine::Vec2 points[] = {{0, 0}, {0, 1}, {1, 0}, {2, 1}};
    const engine::Color blue = engine::Color::Hex(0x0000FF), red = engine::Color::Hex(0xFF0000);
    // One piece per segment, its colour part of the way from blue to red.
    for (int k = 0; k < 3; ++k) {
        auto& piece = GetNode().AddChild("line_" + std::to_string(k)).Add<engine::LineRenderer>();
        piece.points = {points[k], points[k + 1]};
        piece.width = 0.09f;
        // t runs 0, 0.5, 1, so the middle piece rounds 127.5 up to 128 in both red and blue.
        float t = float(k) / 2;
        piece.color = {std::uint8_t(std::lround(blue.r + (red.r - blue.r) * t)), 0,
                       std::uint8_t(std::lround(blue.b + (red.b - blue.b) * t)), 255};
    }
}

// ---- DrawLines

void DrawLines::Setup(int width, int height) {
    // At least one pixel each way, so the buffer is never empty after this call; Line takes an
    // empty buffer to mean that Setup has not run.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    pixels_.assign(std::size_t(width_) * std::size_t(height_) * 4, 0);
    for (std::size_t p = 0; p < pixels_.size(); p += 4) {
        pixels_[p] = lineColor.r;
        pixels_[p + 1] = lineColor.g;
        pixels_[p + 2] = lineColor.b;
        pixels_[p + 3] = lineColor.a;
    }
    // Without a renderer the buffer still takes lines and can be read through Pixels.
    if (!renderer) return;
    sprite_.texture = renderer->CreateTexture(width_, height_, pixels_.data());
    sprite_.region = {0, 0, float(width_), float(height_)};
    sprite_.textureSize = {float(width_), float(height_)};
    sprite_.size = sprite_.textureSize;
    if (auto* image = GetNode().Get<engine::ui::Image>()) image->sprite = &sprite_;
}

std::array<int, 2> DrawLines::ToPixel(engine::Vec2 screen) const {
    auto* rect = GetNode().Get<engine::ui::RectTransform>();
    const engine::ui::Canvas* canvas = nullptr;
    for (engine::Node* n = &GetNode(); n && !canvas; n = n->Parent())
        if (auto* c = n->Get<engine::ui::Canvas>(); c && c->IsRoot()) canvas = c;
    // With no rectangle or root canvas to map through, screen units are taken as pixels.
    if (!rect || !canvas) return {int(screen.x), int(screen.y)};
    engine::Vec2 at = canvas->OutputToCanvas(screen);
    engine::Rect box = rect->CanvasRect();
    float u = box.w > 0 ? (at.x - box.x) / box.w : 0, v = box.h > 0 ? (at.y - box.y) / box.h : 0;
    // Rows count from the v = 1 edge, hence the flip: in a 100 by 50 texture, u = v = 0.25 gives
    // pixel (25, 37).
    return {int(u * float(width_)), int((1 - v) * float(height_))};
}

void DrawLines::Plot(int px, int py) {
    // Clipping is done per pixel, so a line may start or end outside the texture.
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return;
    std::size_t p = (std::size_t(py) * std::size_t(width_) + std::size_t(px)) * 4;
    pixels_[p] = lineColor.r;
    pixels_[p + 1] = lineColor.g;
    pixels_[p + 2] = lineColor.b;
    pixels_[p + 3] = lineColor.a;
}

void DrawLines::Line(engine::Vec2 from, engine::Vec2 to) {
    if (pixels_.empty()) return;
    auto [x0, y0] = ToPixel(from);
    auto [x1, y1] = ToPixel(to);
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // Bresenham's line, both ends included: (0, 0) to (3, 1) plots (0, 0), (1, 0), (2, 1), (3, 1).
    for (int err = dx + dy;;) {
        Plot(x0, y0);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
    if (renderer && sprite_.texture) renderer->UpdateTexture(sprite_.texture, 0, 0, width_, height_, pixels_.data());
}

void DrawLines::Update(float) {
    if (!pointer || !pointer->Button()) {
        drawing_ = false;
        return;
    }
    engine::Vec2 at = pointer->Position();
    // The first held frame only remembers the point; forgetting the stroke on release keeps two
    // strokes from being joined.
    if (drawing_) Line(last_, at);
    last_ = at;
    drawing_ = true;
}

// ---- MapGridDraw

std::array<int, 2> MapGridDraw::CellOf(engine::Vec2 world) {
    return {int(std::round(world.x)), int(std::round(world.y))};
}

engine::LineRenderer& MapGridDraw::Line(std::size_t index) {
    while (lines_.size() <= index)
        lines_.push_back(&GetNode().AddChild("grid_" + std::to_string(lines_.size())).Add<engine::LineRenderer>());
    return *lines_[index];
}

void MapGridDraw::Update(float) {
    if (!lineMat) {
        if (!warned_) engine::Log::Error("lineMat is null");
        warned_ = true;
        return;
    }
    if (!camera) return;
    engine::Rect view = camera->View();
    std::size_t used = 0;
    auto draw = [&](engine::Vec2 a, engine::Vec2 b, engine::Color color, bool closed = false,
                    std::vector<engine::Vec2> more = {}) {
        // A pooled line may have been the closed cell frame last time, so every property is
        // written again.
        engine::LineRenderer& line = Line(used++);
        line.points = {a, b};
        line.points.insert(line.points.end(), more.begin(), more.end());
        line.closed = closed;
        line.color = color;
        line.width = 0.02f;
        line.texture = lineMat->texture;
        line.GetNode().SetActive(true);
    };
    // Lines run on the halves because cells are centred on whole numbers: a view from 2.2 starts
    // at 2.5, one from 2.7 also at 2.5, just outside.
    for (float gx = std::floor(view.x) + 0.5f; gx <= view.x + view.w; gx += 1)
        draw({gx, view.y}, {gx, view.y + view.h}, lineColor);
    for (float gy = std::floor(view.y) + 0.5f; gy <= view.y + view.h; gy += 1)
        draw({view.x, gy}, {view.x + view.w, gy}, lineColor);
    if (pointer) {
        auto [cx, cy] = CellOf(camera->ScreenToWorld(pointer->Position()));
        float x0 = float(cx) - 0.5f, y0 = float(cy) - 0.5f;
        draw({x0, y0}, {x0 + 1, y0}, mouseOverColor, true, {{x0 + 1, y0 + 1}, {x0, y0 + 1}});
    }
    // Lines left over from a frame that needed more are hidden, not destroyed.
    for (std::size_t k = used; k < lines_.size(); ++k) lines_[k]->GetNode().SetActive(false);
}

// ---- MarkerTool

void MarkerTool::Start() {
    auto& circle = GetNode().AddChild("marker").Add<engine::LineRenderer>();
    for (int k = 0; k < 16; ++k) {
        // Points are 22.5 degrees apart; closing the line joins the last to the first, so none is
        // repeated.
        float a = float(k) * 6.2831853f / 16;
        circle.points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    circle.closed = true;
    circle.color = color;
    circle.width = radius / 4;
}

}  // namespace Varnok
