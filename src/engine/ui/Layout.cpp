/*
 * Places the children of layout groups in two rounds, width first and then height, because a
 * grid's row count depends on its settled width. In each round the groups are measured from the
 * leaves up, and then rectangles are settled from the top down, so a child is placed inside a
 * finished parent. GetLayoutSizes joins what the components of one node ask for. The groups share
 * buffers whose contents last until the next use.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Node.h"

namespace engine::ui {
namespace {

// The buffers of a group's measuring and arranging live on, so that a layout settled every frame
// allocates nothing. One group at a time uses them: measuring and arranging never nest.
std::vector<RectTransform*> childrenBuffer;
std::vector<LayoutSizes> sizesBuffer;
std::vector<float> finalBuffer;

/// The children that take part in the layout, in `childrenBuffer` until the next call.
const std::vector<RectTransform*>& LayoutChildren(const Node& node) {
    // A second call while a caller still walks the list would change it underneath, so an
    // ILayoutSource must not call this from LayoutSize.
    std::vector<RectTransform*>& out = childrenBuffer;
    out.clear();
    for (auto& child : node.Children())
        if (TakesPartInLayout(*child)) out.push_back(child->Get<RectTransform>());
    return out;
}

float AnchorFor(int axis) {
    return axis == 0 ? 0.0f : 1.0f;  // children hang from the left and the top
}

// Children go first because a parent group builds on their sizes. Inactive branches and disabled
// groups are passed over and keep their earlier measurements.
void MeasureTree(Node& node, int axis) {
    if (!node.ActiveInHierarchy()) return;
    for (auto& child : node.Children()) MeasureTree(*child, axis);
    for (auto& c : node.Components())
        if (auto* group = dynamic_cast<LayoutGroup*>(c.get()); group && group->Enabled()) group->Measure(axis);
}

void ArrangeTree(Node& node, int axis) {
    if (!node.ActiveInHierarchy()) return;
    auto* rt = node.Get<RectTransform>();
    if (rt) {
        // Apply sets the anchors of both axes, so one call ahead of the first Resolve serves the
        // height round too.
        if (auto* safe = node.Get<SafeAreaFitter>(); safe && axis == 0) safe->Apply();
        auto* canvas = node.Get<Canvas>();
        // A root's rectangle comes from Canvas::SetOutput and must not be resolved against a
        // parent.
        if (!canvas || !canvas->IsRoot()) rt->Resolve(axis);
        // Fitting comes before the groups arrange, since they divide up the size it sets.
        if (auto* fitter = node.Get<ContentSizeFitter>(); fitter && fitter->Enabled()) {
            ContentSizeFitter::Fit fit = axis == 0 ? fitter->horizontal : fitter->vertical;
            if (fit != ContentSizeFitter::Fit::None) {
                LayoutSizes sizes = GetLayoutSizes(node, axis);
                rt->FitAxis(axis, fit == ContentSizeFitter::Fit::Min ? sizes.min : sizes.preferred);
            }
        }
        for (auto& c : node.Components())
            if (auto* group = dynamic_cast<LayoutGroup*>(c.get()); group && group->Enabled()) group->Arrange(axis);
    }
    for (auto& child : node.Children()) ArrangeTree(*child, axis);
}

}  // namespace

LayoutSizes LayoutElement::LayoutSize(int axis) const {
    return {Axis(minSize, axis), Axis(preferredSize, axis), Axis(flexibleSize, axis)};
}

// Picks min, preferred and flexible separately, each from the source of highest priority that
// gives a value of 0 or more. If an image offers a preferred 100 at priority 0 and another source
// offers 60 at priority 1 with a min of -1, the result is 60 with the image's min. On equal
// priority the earlier component wins, and a source of negative priority is never used.
LayoutSizes GetLayoutSizes(const Node& node, int axis) {
    LayoutSizes out;
    int priority[3] = {-1, -1, -1};
    for (auto& c : node.Components()) {
        auto* source = dynamic_cast<const ILayoutSource*>(c.get());
        if (!source || !c->Enabled()) continue;
        LayoutSizes s = source->LayoutSize(axis);
        int p = source->LayoutPriority();
        float* targets[3] = {&out.min, &out.preferred, &out.flexible};
        float values[3] = {s.min, s.preferred, s.flexible};
        for (int i = 0; i < 3; ++i)
            if (values[i] >= 0 && p > priority[i]) {
                *targets[i] = values[i];
                priority[i] = p;
            }
    }
    // A min of 80 with a preferred 50 gives a preferred 80, so the room to shrink, preferred less
    // min, is not negative.
    out.preferred = std::max(out.preferred, out.min);
    return out;
}

// A disabled LayoutElement does not take its node out, even with ignoreLayout set.
bool TakesPartInLayout(const Node& node) {
    if (!node.ActiveSelf() || !node.Get<RectTransform>()) return false;
    auto* element = node.Get<LayoutElement>();
    return !(element && element->Enabled() && element->ignoreLayout);
}

void RebuildLayout(Node& node) {
    // The ancestors' rectangles first, so the branch is placed against settled parents.
    std::vector<RectTransform*> chain;
    for (Node* n = node.Parent(); n; n = n->Parent())
        if (auto* rt = n->Get<RectTransform>(); rt && !(n->Get<Canvas>() && n->Get<Canvas>()->IsRoot()))
            chain.push_back(rt);
    // The chain was gathered from the inside out, so it is walked backwards to settle outer
    // rectangles first. Ancestors are only resolved here: their own groups do not rearrange when
    // this branch changes size.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->Resolve(0);
        (*it)->Resolve(1);
    }
    // The width round has to finish completely before heights are measured, as
    // GridLayout::ColumnCount reads the arranged width.
    for (int axis = 0; axis < 2; ++axis) {
        MeasureTree(node, axis);
        ArrangeTree(node, axis);
    }
    // The mark is cleared only when the rebuild began at the root itself; after a partial one the
    // rest of the tree may still be waiting.
    for (Node* n = &node; n; n = n->Parent())
        if (auto* canvas = n->Get<Canvas>(); canvas && canvas->IsRoot() && n == &node) canvas->ClearLayoutDirty();
}

// Adds the children up along the main axis and takes the largest across it. A child whose size is
// not controlled counts with its present size as both min and preferred. The choice of sizes must
// match the one in Arrange, or the group would ask for a different room than it fills.
void LinearLayout::Measure(int axis) {
    const std::vector<RectTransform*>& children = LayoutChildren(GetNode());
    LayoutSizes total;
    for (RectTransform* child : children) {
        LayoutSizes s = Controls(axis) ? GetLayoutSizes(child->GetNode(), axis)
                                       : LayoutSizes{Axis(child->Size(), axis), Axis(child->Size(), axis), 0};
        if (Expands(axis)) s.flexible = std::max(s.flexible, 1.0f);
        if (axis == main_) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // The size is unsigned, so an empty group must not reach the subtraction. Three children of
    // 100 with spacing 10 and padding 20 in all come to 300 + 20 + 20 = 340.
    float gaps = axis == main_ && !children.empty() ? Axis(spacing, axis) * float(children.size() - 1) : 0;
    float pad = PaddingSum(axis) + gaps;
    cached_[axis] = {total.min + pad, std::max(total.preferred, total.min) + pad, total.flexible};
}

void LinearLayout::Arrange(int axis) {
    const std::vector<RectTransform*>& children = LayoutChildren(GetNode());
    if (children.empty()) return;
    float available = Axis(GetNode().Get<RectTransform>()->Size(), axis) - PaddingSum(axis);
    float anchor = AnchorFor(axis);
    if (axis != main_) {
        for (RectTransform* child : children) {
            float size = Axis(child->Size(), axis);
            if (Controls(axis)) {
                LayoutSizes s = GetLayoutSizes(child->GetNode(), axis);
                bool stretch = Expands(axis) || s.flexible > 0;
                // The min wins over the room: with 200 available, a preferred 300 is cut to 200,
                // but a min of 250 stays 250 and overflows.
                size = std::max(s.min, stretch ? available : std::min(s.preferred, available));
            }
            // An oversized child gives a negative remainder, so it overflows by its alignment: 250
            // in 200 at a share of 0.5 starts 25 before the padding edge.
            child->DriveAxis(axis, anchor, PaddingStart(axis) + (available - size) * AlignShare(axis), size);
        }
        return;
    }
    std::vector<LayoutSizes>& sizes = sizesBuffer;
    sizes.clear();
    float preferred = 0, flexible = 0, shrinkRoom = 0;
    for (RectTransform* child : children) {
        LayoutSizes s = Controls(axis) ? GetLayoutSizes(child->GetNode(), axis)
                                       : LayoutSizes{Axis(child->Size(), axis), Axis(child->Size(), axis), 0};
        if (Expands(axis)) s.flexible = std::max(s.flexible, 1.0f);
        preferred += s.preferred;
        flexible += s.flexible;
        shrinkRoom += s.preferred - s.min;
        sizes.push_back(s);
    }
    float gap = Axis(spacing, axis);
    // Above zero this is room to hand out, below zero it is what the children must give up.
    float extra = available - preferred - gap * float(children.size() - 1);
    float used = 0;
    std::vector<float>& final = finalBuffer;
    final.assign(children.size(), 0.0f);
    for (std::size_t i = 0; i < children.size(); ++i) {
        float size = sizes[i].preferred;
        // Room is split by flexible share: an extra 200 over children of 100 with shares 1 and 3
        // gives 150 and 250.
        if (Controls(axis) && extra > 0 && flexible > 0) size += extra * sizes[i].flexible / flexible;
        // Children shrink by their distance to min. Two of 100 with mins 20 and 60 have 120 to
        // give; when 60 is missing, each gives half of its own and they become 60 and 80. The
        // limit of 1 stops them at min, and the row then overflows.
        if (Controls(axis) && extra < 0 && shrinkRoom > 0)
            size -= (sizes[i].preferred - sizes[i].min) * std::min(1.0f, -extra / shrinkRoom);
        final[i] = size;
        used += size;
    }
    used += gap * float(children.size() - 1);
    // Alignment moves the row only when room is left over; an overflowing row starts at the
    // padding edge.
    float position = PaddingStart(axis) + std::max(0.0f, available - used) * AlignShare(axis);
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->DriveAxis(axis, anchor, position, final[i]);
        position += final[i] + gap;
    }
}

int GridLayout::ColumnCount() const {
    if (columns > 0) return columns;
    auto* rt = GetNode().Get<RectTransform>();
    float width = rt ? rt->Size().x - PaddingSum(0) : 0;
    // One spacing is added because n cells have n - 1 gaps: a width of 320 with cells of 100 and
    // spacing 10 gives 330 / 110 = 3. The small addend keeps a rounded 2.99999 from losing a
    // column, and the lower limit of 1 keeps later divisions by the count valid.
    return std::max(1, int(std::floor((width + spacing.x) / (cellSize.x + spacing.x) + 1e-4f)));
}

void GridLayout::Measure(int axis) {
    auto count = int(LayoutChildren(GetNode()).size());
    if (axis == 0) {
        // The width is not settled yet, so without a fixed column count the grid asks for a
        // near-square block: 7 children prefer 3 columns, while the min is one.
        int cols = columns > 0 ? std::min(columns, std::max(count, 1))
                               : std::max(1, int(std::ceil(std::sqrt(float(std::max(count, 1))))));
        int minCols = columns > 0 ? cols : 1;
        auto width = [&](int n) { return PaddingSum(0) + float(n) * cellSize.x + float(n - 1) * spacing.x; };
        cached_[0] = {width(minCols), width(cols), 0};
    } else {
        int cols = ColumnCount();
        // Rounds up: 7 children in 3 columns need 3 rows.
        int rows = count == 0 ? 0 : (count + cols - 1) / cols;
        float height = PaddingSum(1) + float(rows) * cellSize.y + float(std::max(rows - 1, 0)) * spacing.y;
        cached_[1] = {height, height, 0};
    }
}

void GridLayout::Arrange(int axis) {
    const std::vector<RectTransform*>& children = LayoutChildren(GetNode());
    if (children.empty()) return;
    int cols = ColumnCount();
    auto count = int(children.size());
    // A single short row counts just its own cells, so it is aligned by its real width.
    int lines = axis == 0 ? std::min(cols, count) : (count + cols - 1) / cols;
    float cell = Axis(cellSize, axis), gap = Axis(spacing, axis);
    float block = float(lines) * cell + float(lines - 1) * gap;
    float available = Axis(GetNode().Get<RectTransform>()->Size(), axis) - PaddingSum(axis);
    float start = PaddingStart(axis) + std::max(0.0f, available - block) * AlignShare(axis);
    for (int i = 0; i < count; ++i) {
        // Children fill row by row: with 3 columns, child 4 lands in column 1 of row 1, counting
        // from 0. A short last row starts at the block's first column and is not aligned by
        // itself.
        int slot = axis == 0 ? i % cols : i / cols;
        children[std::size_t(i)]->DriveAxis(axis, AnchorFor(axis), start + float(slot) * (cell + gap), cell);
    }
}

}  // namespace engine::ui
