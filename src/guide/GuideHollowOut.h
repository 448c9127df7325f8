#pragma once
// The tutorial's overlays: a screen-filling shape with a hole over the thing the player is to
// tap. Outside the hole the overlay takes every press; inside, presses reach what lies below.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/world/DrawList.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace Varnok {

/// The overlay's triangles in its own space: the frame between the outer rectangle and the hole,
/// and, with `triangleNum` above 0, a fan in each of the hole's corners that rounds it.
struct HollowOutMesh {
    std::vector<engine::Vec2> points;
    std::vector<std::uint32_t> triangles;

    /// The corner radius of a hole `width` wide: width / radius, at most half the width, never below 0.
    static float CornerRadius(float width, float radius);
    void Build(engine::Vec2 outerLb, engine::Vec2 outerRt, engine::Vec2 innerLb, engine::Vec2 innerRt, bool showHole,
               float cornerRadius, int triangleNum);
};

/// The dim of the pointer and hint forms, with a rounded hole that follows a widget's rectangle.
/// The visible hole is the widget grown by 10 units left and right and 5 up and down; presses
/// get through only over the widget itself.
class GuideHollowOut : public engine::ui::Graphic {
public:
    static constexpr float kGrowX = 10, kGrowY = 5;

    bool ShowHollowOut = true;
    /// Divisor of the hole width that gives the corner radius.
    float Radius = 10;
    /// Triangles per rounded corner.
    int TriangleNum = 6;
    /// Recompute the hole every frame, for a hole over a widget that moves.
    bool realtimeRefresh = false;
    /// Take every press, hole or not.
    bool alwaysFilter = false;
    /// Whether the last press tested was taken by the overlay (outside the hole).
    bool IsFilter = false;

    engine::Vec2 inner_rt, inner_lb, outer_rt, outer_lb;

    GuideHollowOut();

    /// The widget the hole follows (a node with a rectangle); null for none.
    void SetInnerRect(engine::Node* inner);
    engine::Node* InnerRect() const { return inner_trans.Get(); }
    /// Recomputes the hole's and the overlay's corners in the overlay's own space.
    void CalcBounds();
    /// Tests a press at a canvas point: true (and IsFilter) when the overlay takes it.
    bool Filter(engine::Vec2 canvasPoint);
    const HollowOutMesh& Mesh() const { return mesh_; }

    void Draw(const engine::ui::UiDrawContext& context) const override;
    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override { CalcBounds(); }
    void Update(float) override;

private:
    void Rebuild();

    engine::Ref<engine::Node> inner_trans;
    HollowOutMesh mesh_;
};

/// A dim with a square hole over a scene object's box collider, taking every press. Placed in
/// layouts; nothing in the game drives it.
class HollowOutRoom : public engine::ui::Graphic {
public:
    bool realtimeRefresh = false;
    engine::Vec2 inner_rt, inner_lb, outer_rt, outer_lb;
    /// The camera that puts the scene object on the screen; the level's when null.
    engine::Camera* camera = nullptr;

    HollowOutRoom();
    void SetInnerRect(engine::Node* sceneObject);
    void CalcBounds();
    const HollowOutMesh& Mesh() const { return mesh_; }

    void Draw(const engine::ui::UiDrawContext& context) const override;
    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override { CalcBounds(); }
    void Update(float) override;

private:
    engine::Ref<engine::Node> inner_trans;
    HollowOutMesh mesh_;
};

}  // namespace Varnok
