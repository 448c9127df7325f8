#pragma once
// Scrolling: a viewport that drags its content with inertia and elasticity, and the
// recycling lists and grids built on it.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/world/Node.h"

namespace engine::ui {

/// Drags its content node inside its own rectangle (the viewport). Let go, the content glides
/// and slows down; pulled past an edge, it follows at a growing resistance and springs back.
class ScrollView : public PointerHandler {
public:
    enum class Movement { Elastic, Clamped, Unrestricted };
    Ref<Node> content;
    /// The direct child taken as the content on waking when none is set.
    std::string contentName = "content";
    bool horizontal = false, vertical = true;
    Movement movement = Movement::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    float wheelStep = 60;             // canvas pixels per wheel notch
    Signal<Vec2> onValueChanged;

    /// 0..1 on each axis: x from the left, y from the bottom (1 = the top of the content).
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool Dragging() const { return dragging_; }
    /// The content's rectangle and the viewport's, both in the viewport's space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    /// How far the content must move on each axis to be back inside its limits.
    Vec2 Overshoot() const;

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    bool HandlesScroll() const override { return true; }
    void OnScroll(const PointerEvent& e) override;
    std::unique_ptr<Component> Clone() const override;

protected:
    void Awake() override;
    void Update(float dt) override;

private:
    Vec2 ContentPosition() const;
    void SetContentPosition(Vec2 position);
    bool dragging_ = false;
    Vec2 velocity_, pointerStart_, contentStart_, lastPosition_;
    Vec2 springSpeed_;
};

/// Shows `count` cells of one size in a ScrollView on the same node, keeping only the visible
/// ones (plus none off screen): a cell that scrolls out is put aside and filled again for the
/// index that scrolls in. ListView has one column; GridView several.
class RecyclingView : public Component {
public:
    Vec2 cellSize{0, 100};  // a width of 0 takes the viewport's width
    Vec2 spacing;
    Insets padding;
    int columns = 1;
    /// Fills a cell for an index; called whenever a cell shows a new index.
    std::function<void(Node& cell, int index)> onFillCell;

    /// The node copied for each cell; owned by the view, never shown.
    void SetTemplate(std::unique_ptr<Node> cell);
    void SetCount(int count);
    int Count() const { return count_; }
    /// Refills every visible cell (after the data changed).
    void RefreshCells();
    /// Scrolls so that the cell of `index` is at the top (or left).
    void ScrollTo(int index);
    /// The cell showing `index`, or null when it is not visible.
    Node* CellAt(int index) const;
    /// Cells that exist, shown or put aside.
    std::size_t CellNodeCount() const { return cells_.size() + spare_.size(); }
    std::size_t VisibleCellCount() const { return cells_.size(); }
    /// Lays out and fills what is visible now.
    void Refresh();

protected:
    void Update(float dt) override;

private:
    struct Cell {
        int index;
        Ref<Node> node;
    };
    // Where cells go: the scrolling axis, cells per line, sizes and the content's length.
    struct Geometry {
        int main = 1, perLine = 1, lines = 0;
        float cellMain = 0, cellCross = 0, gapCross = 0, step = 0, length = 0, view = 0;
        float padStart[2] = {0, 0};
    };
    bool Vertical() const;
    Geometry Measure() const;
    void SizeContent(Node& content, const Geometry& g);
    void Recycle(Node& content, int first, int last, const Geometry& g);
    std::unique_ptr<Node> template_;
    std::vector<Cell> cells_;
    std::vector<Ref<Node>> spare_;
    int count_ = 0;
    Vec2 lastContent_{1e9f, 1e9f};
};

class ListView : public RecyclingView {};
class GridView : public RecyclingView {
public:
    GridView() { columns = 0; }  // as many as fit
};

}  // namespace engine::ui
