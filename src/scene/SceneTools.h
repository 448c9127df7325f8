#pragma once
// Developer tools for building scenes. The game never adds them; a scene object may carry one
// while its scene is being laid out.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/Component.h"
#include "engine/world/Sprite.h"

namespace engine {
class Camera;
class IRenderer;
class LineRenderer;
class Node;
}  // namespace engine

namespace Varnok {

class ScenePointer;

/// Lays a diamond of floor tiles: nine tile sprites for the corners, edges and middle, or one
/// sprite for every tile.
class SortFloor : public engine::Component {
public:
    /// Corners and edges by index: first row 7 0 2, last row 8 4 5, the others 3 6 1.
    std::array<engine::Sprite, 9> tiles;
    float x = 0, y = 0;  // padding added to a tile's width and height, units
    int topLeft2BottomRightCount = 5;
    int topRight2BottomLeftCount = 5;

    /// The nine-sprite floor, replacing the tiles it made before.
    void Sort();
    /// Every tile the first sprite, without padding, after removing every child.
    void SortSingle();
    /// The sprite index of tile (i, j) by where it lies on the border.
    int TileIndex(int i, int j) const;

private:
    engine::Vec2 TileSize() const;
    void Place(engine::Vec2 at, const engine::Sprite& sprite, int i, int j);

    std::vector<engine::Node*> made_;
};

/// A test line through four fixed points, blue at its start and red at its end.
class DrawLine : public engine::Component {
protected:
    void Start() override;
};

/// A drawing pad: while the primary button is held it draws one-pixel lines in `lineColor`
/// into its own texture, shown on the node's interface image.
class DrawLines : public engine::Component {
public:
    engine::Color lineColor = engine::Color::Hex(0x000000);
    ScenePointer* pointer = nullptr;
    engine::IRenderer* renderer = nullptr;

    /// Makes a `width` x `height` texture of `lineColor` the image's sprite; nothing calls it by itself.
    void Setup(int width, int height);
    /// Draws from `from` to `to`, both screen points, into the texture and applies it.
    void Line(engine::Vec2 from, engine::Vec2 to);
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    int Width() const { return width_; }

protected:
    void Update(float dt) override;

private:
    std::array<int, 2> ToPixel(engine::Vec2 screen) const;
    void Plot(int px, int py);

    std::vector<std::uint8_t> pixels_;
    int width_ = 0, height_ = 0;
    engine::Sprite sprite_;
    engine::Vec2 last_;
    bool drawing_ = false;
};

/// A grid one unit apart over the camera's view, with the cell under the pointer framed.
class MapGridDraw : public engine::Component {
public:
    const engine::Sprite* lineMat = nullptr;  // what the lines are drawn with
    engine::Camera* camera = nullptr;
    ScenePointer* pointer = nullptr;
    engine::Color lineColor{255, 255, 255, 128};
    engine::Color mouseOverColor{0, 255, 0, 255};

    /// The cell of a world point: each coordinate rounded half away from zero.
    static std::array<int, 2> CellOf(engine::Vec2 world);

protected:
    void Update(float dt) override;

private:
    engine::LineRenderer& Line(std::size_t index);
    std::vector<engine::LineRenderer*> lines_;
    bool warned_ = false;
};

/// Marks its node with a small circle, for finding anchors while laying a scene out.
class MarkerTool : public engine::Component {
public:
    float radius = 0.1f;
    engine::Color color{255, 0, 0, 255};

protected:
    void Start() override;
};

}  // namespace Varnok
