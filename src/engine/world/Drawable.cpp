/*
 * Works out where a drawable falls in the frame and how its pixels reach the output; groups and
 * drawables draw numbers from one running sequence.
 */
#include "engine/world/Drawable.h"

#include "engine/world/Node.h"
#include "engine/world/SortingGroup.h"

namespace engine {

const SortScope* EnterSortScope(const Node& node, const SortScope* outer, SortScope& own, std::uint32_t& sequence) {
    if (outer) return outer;
    for (auto& c : node.Components()) {
        if (!c->HasRole(Component::kSortingGroup)) continue;
        auto* group = static_cast<const SortingGroup*>(c.get());
        if (!group->Enabled()) continue;
        // The fresh number keeps groups of equal depth from mixing. The result points to the
        // caller's own, which must outlive the scope.
        own = {group->sortingLayer, group->order, SortDepth(node.WorldPosition()), ++sequence};
        return &own;
    }
    return nullptr;
}

SortKey MakeSortKey(const Node& node, const SortScope* scope, int layer, int order, std::uint32_t& sequence) {
    std::uint32_t seq = ++sequence;
    // Inside a group the drawable's layer is ignored and its order ranks it only among members.
    if (scope) return {scope->layer, scope->order, scope->depth, scope->group, order, seq};
    return {layer, order, SortDepth(node.WorldPosition()), seq, 0, seq};
}

Affine Drawable::PixelsToScreen(const DrawContext& context) const {
    constexpr float k = 1 / Canvas::kPixelsPerUnit;
    return context.worldToScreen * GetNode().WorldTransform() * Affine{k, 0, 0, k, 0, 0};
}

}  // namespace engine
