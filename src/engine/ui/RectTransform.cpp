/*
 * Turns anchors, pivot, anchored position and size delta into a size and a node position, one axis
 * at a time. The chained setters store values and mark the layout for a later pass, while
 * DriveAxis, MoveTo and FitAxis resolve at once and mark nothing themselves. Results are computed
 * from the parent's current size, so a parent must be settled before its children.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Bounds.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

// The walk goes on past the first canvas it meets, so with nested canvases the outermost one is
// marked. Without a canvas nothing happens.
void MarkLayoutDirty(const Node& node) {
    Canvas* root = nullptr;
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* canvas = n->Get<Canvas>()) root = canvas;
    if (root) root->MarkLayoutDirty();
}

RectTransform& Rt(Node& node) {
    if (auto* rt = node.Get<RectTransform>()) return *rt;
    return node.Add<RectTransform>();
}

void RectTransform::MarkDirty() {
    MarkLayoutDirty(GetNode());
}

void RectTransform::OnTransformChanged() {
    // A change that keeps the parent, such as a move made by Resolve, must stop here, or a layout
    // pass would mark the layout dirty again.
    if (GetNode().Parent() == parent_) return;
    parent_ = GetNode().Parent();
    MarkDirty();
}

RectTransform& RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    MarkDirty();
    return *this;
}

RectTransform& RectTransform::SetPivot(Vec2 pivot) {
    pivot_ = pivot;
    MarkDirty();
    return *this;
}

RectTransform& RectTransform::SetAnchoredPosition(Vec2 position) {
    anchoredPosition_ = position;
    MarkDirty();
    return *this;
}

RectTransform& RectTransform::SetSizeDelta(Vec2 delta) {
    sizeDelta_ = delta;
    // Updated at once so that Size() is right before the next layout; the node's position still
    // waits for Resolve.
    size_ = {std::max(0.0f, (anchorMax_.x - anchorMin_.x) * ParentSize(0) + delta.x),
             std::max(0.0f, (anchorMax_.y - anchorMin_.y) * ParentSize(1) + delta.y)};
    MarkDirty();
    return *this;
}

RectTransform& RectTransform::SetSize(Vec2 size) {
    return SetSizeDelta({size.x - (anchorMax_.x - anchorMin_.x) * ParentSize(0),
                         size.y - (anchorMax_.y - anchorMin_.y) * ParentSize(1)});
}

// With the pivot at 0.5 and insets of 10 left and 30 right in a parent 200 wide, the position is 5
// - 15 = -10 and the delta -40, a rectangle 160 wide. The anchors must be stored before
// SetSizeDelta, which computes the size from them.
RectTransform& RectTransform::Stretch(Insets insets) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    // The pivot stays where it is; move it by the share of the insets on its side.
    anchoredPosition_ = {insets.left * (1 - pivot_.x) - insets.right * pivot_.x,
                         insets.bottom * (1 - pivot_.y) - insets.top * pivot_.y};
    return SetSizeDelta({-(insets.left + insets.right), -(insets.top + insets.bottom)});
}

float RectTransform::ParentSize(int axis) const {
    Node* parent = GetNode().Parent();
    auto* rt = parent ? parent->Get<RectTransform>() : nullptr;
    return rt ? Axis(rt->Size(), axis) : 0;
}

void RectTransform::Resolve(int axis) {
    Node& node = GetNode();
    Node* parent = node.Parent();
    auto* parentRt = parent ? parent->Get<RectTransform>() : nullptr;
    float parentSize = parentRt ? Axis(parentRt->Size(), axis) : 0;
    // Positions are relative to the parent's pivot: a parent 200 wide with its pivot at 0.5 starts
    // at -100.
    float parentMin = parentRt ? -Axis(parentRt->Pivot(), axis) * parentSize : 0;
    float a0 = parentMin + Axis(anchorMin_, axis) * parentSize;
    float a1 = parentMin + Axis(anchorMax_, axis) * parentSize;
    float size = std::max(0.0f, a1 - a0 + Axis(sizeDelta_, axis));
    float pivotPos = a0 + (a1 - a0) * Axis(pivot_, axis) + Axis(anchoredPosition_, axis);
    SetAxis(size_, axis, size);
    Vec3 position = node.Position();
    if (axis == 0)
        position.x = pivotPos;
    else
        position.y = pivotPos;
    if (position != node.Position()) node.SetPosition(position);
}

void RectTransform::DriveAxis(int axis, float anchor, float offsetFromStart, float size) {
    SetAxis(anchorMin_, axis, anchor);
    SetAxis(anchorMax_, axis, anchor);
    SetAxis(sizeDelta_, axis, size);
    // Offsets run rightwards from the left edge on x, downwards from the top edge on y.
    float pivot = Axis(pivot_, axis);
    // On y with anchor 1, offset 10, size 40 and pivot 0.5 this gives -(10 + 20) = -30, so the top
    // edge lies 10 below the anchor.
    SetAxis(anchoredPosition_, axis,
            axis == 0 ? offsetFromStart + size * pivot : -(offsetFromStart + size * (1 - pivot)));
    Resolve(axis);
}

void RectTransform::MoveTo(Vec2 anchoredPosition) {
    anchoredPosition_ = anchoredPosition;
    Resolve(0);
    Resolve(1);
}

void RectTransform::FitAxis(int axis, float size) {
    SetAxis(sizeDelta_, axis, size - (Axis(anchorMax_, axis) - Axis(anchorMin_, axis)) * ParentSize(axis));
    Resolve(axis);
}

Rect RectTransform::CanvasRect() const {
    const Affine& w = GetNode().WorldTransform();
    Rect local = LocalRect();
    Vec2 corners[4] = {w.Apply({local.x, local.y}), w.Apply({local.Right(), local.y}),
                       w.Apply({local.Right(), local.Top()}), w.Apply({local.x, local.Top()})};
    return BoundsOf(corners);
}

}  // namespace engine::ui
