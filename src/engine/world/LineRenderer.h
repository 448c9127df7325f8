#pragma once
// Draws a polyline of even width.

#include <cstdint>
#include <vector>

#include "engine/world/Drawable.h"

namespace engine {

/// A polyline through points of the node's space (world units), `width` world units wide, with
/// mitred joins (limited, so sharp turns do not spike) and flat ends.
class LineRenderer : public Drawable {
public:
    std::vector<Vec2> points;
    float width = 0.1f;
    Color color;
    bool closed = false;  // joins the last point back to the first
    TextureId texture = 0;

    bool Bounds(Rect& world) const override;
    void Emit(DrawContext& context) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<LineRenderer>(*this); }

private:
    std::vector<Vertex> vertices_;  // kept between frames to avoid reallocating
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
