#pragma once
// A widget's rectangle, placed by anchors in its parent's rectangle.

#include <memory>

#include "engine/core/Math.h"
#include "engine/world/Component.h"
#include "engine/world/Node.h"

namespace engine::ui {

/// Places a node's rectangle inside its parent's: the anchors pick a box of the parent (0..1 on
/// each axis, y up), the size delta adds to that box's size, the anchored position moves the
/// pivot from its anchored spot. The node's local position is its pivot, relative to the parent's
/// pivot, so node scale and rotation work about the pivot. Rectangles settle in RebuildLayout.
class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    Vec2 SizeDelta() const { return sizeDelta_; }

    RectTransform& SetAnchors(Vec2 min, Vec2 max);
    RectTransform& SetAnchor(Vec2 both) { return SetAnchors(both, both); }
    RectTransform& SetPivot(Vec2 pivot);
    RectTransform& SetAnchoredPosition(Vec2 position);
    RectTransform& SetSizeDelta(Vec2 delta);
    /// Sets the size delta so that the rectangle gets this size in its parent's current rect.
    RectTransform& SetSize(Vec2 size);
    /// Anchors to the parent's corners, inset by `insets`.
    RectTransform& Stretch(Insets insets = {});

    /// The rectangle in the node's own space: the pivot at the origin.
    Rect LocalRect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }
    Vec2 Size() const { return size_; }
    /// The rectangle in canvas space (the bounds, if the node is rotated).
    Rect CanvasRect() const;

    /// Resolves one axis (0: x, 1: y) against the parent's rectangle; run by RebuildLayout.
    void Resolve(int axis);
    /// The size delta along one axis that gives `size` against the parent; for layout drivers.
    void DriveAxis(int axis, float anchor, float offsetFromStart, float size);
    /// Moves the rectangle without marking the layout, for scrolling: nothing else depends on it.
    void MoveTo(Vec2 anchoredPosition);
    /// Sets the size along one axis against the parent's current size and resolves it.
    void FitAxis(int axis, float size);
    float ParentSize(int axis) const;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectTransform>(*this); }

protected:
    // Showing, hiding or moving the node to another parent changes the layout around it.
    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }
    void OnTransformChanged() override;

private:
    void MarkDirty();
    const Node* parent_ = nullptr;  // the parent last seen, to notice a move

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_, sizeDelta_{100, 100};
    Vec2 size_{100, 100};
};

/// Marks the layout of the canvas holding `node` for a rebuild before the next draw or hit test.
void MarkLayoutDirty(const Node& node);
/// The rect transform of a node, added with defaults if missing.
RectTransform& Rt(Node& node);

inline float Axis(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
inline void SetAxis(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

}  // namespace engine::ui
