/*
 * Gathers the visible drawables of a node tree, sorts them by key and lets them write into the
 * list. Collect recurses depth first and hands the current sort scope down to the children.
 * `items_` holds raw pointers, so the components must outlive the Draw call that collected them.
 */
#include "engine/world/SceneRenderer.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace engine {

void SceneRenderer::Draw(Node& root, const Camera& camera, DrawList& list, GlyphCache* glyphs) {
    items_.clear();
    sequence_ = 0;
    stats_ = {};
    DrawContext context{list, camera, camera.WorldToScreenTransform(), camera.View(), glyphs};
    Collect(root, nullptr, context.view);
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    for (const Item& item : items_) {
        try {
            // Caught per drawable, so one that throws does not stop those sorted after it; it
            // still counts as drawn.
            item.drawable->Emit(context);
        } catch (const std::exception& e) {
            Log::Error("Exception while drawing {}: {}", item.drawable->GetNode().Path(), e.what());
        }
    }
    stats_.drawn = items_.size();
}

void SceneRenderer::Collect(Node& node, const SortScope* scope, const Rect& view) {
    // Returning here skips the whole subtree.
    if (!node.ActiveInHierarchy() || node.Destroying()) return;
    SortScope own;
    scope = EnterSortScope(node, scope, own, sequence_);
    for (auto& c : node.Components()) {
        if (!c->HasRole(Component::kDrawable)) continue;
        auto* drawable = static_cast<Drawable*>(c.get());
        if (!drawable->Enabled()) continue;
        Rect bounds;
        // A drawable whose Bounds returns false is never culled.
        if (drawable->Bounds(bounds) && !bounds.Overlaps(view)) {
            ++stats_.culled;
            continue;
        }
        items_.push_back({MakeSortKey(node, scope, drawable->sortingLayer, drawable->order, sequence_), drawable});
    }
    for (auto& child : node.Children()) Collect(*child, scope, view);
}

}  // namespace engine
