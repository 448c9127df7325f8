#pragma once
// Automatic layout: rows, columns and grids that place their children, and the sizes they use.

#include <memory>

#include "engine/core/Math.h"
#include "engine/world/Component.h"

namespace engine {
class Node;
}

namespace engine::ui {

/// Minimum, preferred and flexible size of a node along one axis.
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

/// Anything that tells layout how big it wants to be (text, images, groups, overrides). A value
/// below zero means "no opinion"; among several sources the higher priority wins.
class ILayoutSource {
public:
    virtual ~ILayoutSource() = default;
    virtual LayoutSizes LayoutSize(int axis) const = 0;
    virtual int LayoutPriority() const { return 0; }
};

/// Overrides the sizes a node reports to layout, or takes it out of layout.
class LayoutElement : public Component, public ILayoutSource {
public:
    Vec2 minSize{-1, -1}, preferredSize{-1, -1}, flexibleSize{-1, -1};
    bool ignoreLayout = false;
    LayoutSizes LayoutSize(int axis) const override;
    int LayoutPriority() const override { return 1; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<LayoutElement>(*this); }
};

/// Resizes its node to its own preferred (or minimum) size on each axis where asked.
class ContentSizeFitter : public Component {
public:
    enum class Fit { None, Min, Preferred };
    Fit horizontal = Fit::None, vertical = Fit::None;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ContentSizeFitter>(*this); }
};

/// Shared part of rows, columns and grids: padding, spacing, alignment of the children as a
/// block (0..1 on each axis, x from the left, y from the bottom), and whether the group sets
/// its children's sizes and stretches them into spare room.
class LayoutGroup : public Component, public ILayoutSource {
public:
    Insets padding;
    Vec2 spacing;
    Vec2 childAlignment{0, 1};
    bool controlWidth = true, controlHeight = true;
    bool expandWidth = false, expandHeight = false;

    LayoutSizes LayoutSize(int axis) const override { return axis == 0 ? cached_[0] : cached_[1]; }
    /// Works out this group's sizes from its children (bottom up).
    virtual void Measure(int axis) = 0;
    /// Places the children along one axis inside the current rectangle (top down).
    virtual void Arrange(int axis) = 0;

protected:
    LayoutSizes cached_[2];
    float PaddingStart(int axis) const { return axis == 0 ? padding.left : padding.top; }
    float PaddingSum(int axis) const { return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom; }
    bool Controls(int axis) const { return axis == 0 ? controlWidth : controlHeight; }
    bool Expands(int axis) const { return axis == 0 ? expandWidth : expandHeight; }
    /// The share of spare room before the block: 0 at the start (left, top), 1 at the end.
    float AlignShare(int axis) const { return axis == 0 ? childAlignment.x : 1 - childAlignment.y; }
};

/// Places children in a line: along x for a row, along y (top down) for a column.
class LinearLayout : public LayoutGroup {
public:
    void Measure(int axis) override;
    void Arrange(int axis) override;

protected:
    explicit LinearLayout(int mainAxis) : main_(mainAxis) {}
    int main_;
};

class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(0) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<HorizontalLayout>(*this); }
};

class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(1) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<VerticalLayout>(*this); }
};

/// Places children in cells of one size, row by row from the top left. With columns = 0 as
/// many columns fit the width as there is room for.
class GridLayout : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    int columns = 0;
    void Measure(int axis) override;
    void Arrange(int axis) override;
    int ColumnCount() const;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<GridLayout>(*this); }
};

/// The sizes a node reports to layout, from its highest-priority sources.
LayoutSizes GetLayoutSizes(const Node& node, int axis);
/// True when a parent group should place this node.
bool TakesPartInLayout(const Node& node);
/// Settles rectangles and layout groups under `node` now, so sizes can be read right away.
void RebuildLayout(Node& node);

}  // namespace engine::ui
