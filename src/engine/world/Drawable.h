#pragma once
// The base of everything the scene renderer draws, and the order it draws them in.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/world/Camera.h"
#include "engine/world/Component.h"
#include "engine/world/DrawList.h"

namespace engine {

class Node;

/// What a drawable needs to emit its geometry for one frame.
class GlyphCache;

struct DrawContext {
    DrawList& list;
    const Camera& camera;
    Affine worldToScreen;          // world units to output pixels
    Rect view;                     // what the camera sees, in world units
    GlyphCache* glyphs = nullptr;  // for text in the world; none draws no text
};

/// Where a drawable falls in the frame: lower layers first, then lower orders, then farther back
/// (higher y - 0.25 z first), then members of one sorting group together, then the order within
/// that group, then the order of the node tree.
struct SortKey {
    int layer = 0;
    int order = 0;
    float depth = 0;  // y - 0.25 z of the node, or of its sorting group's node
    std::uint32_t group = 0;
    int innerOrder = 0;
    std::uint32_t sequence = 0;

    /// True when `a` is drawn before `b`.
    friend bool operator<(const SortKey& a, const SortKey& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.group != b.group) return a.group < b.group;
        if (a.innerOrder != b.innerOrder) return a.innerOrder < b.innerOrder;
        return a.sequence < b.sequence;
    }
};

/// The tie-break depth of a world position: higher y is farther back, height brings it forward.
inline float SortDepth(Vec3 world) {
    return world.y - 0.25f * world.z;
}

/// The sorting group a walk of the tree is inside, if any.
struct SortScope {
    int layer = 0, order = 0;
    float depth = 0;
    std::uint32_t group = 0;
};

/// Opens the scope of `node` when it holds an active sorting group and no outer group is open;
/// returns the scope that applies to the node (`outer`, `own` or null).
const SortScope* EnterSortScope(const Node& node, const SortScope* outer, SortScope& own, std::uint32_t& sequence);

/// The key of something with its own layer and order on `node`, inside `scope` (may be null).
/// `sequence` counts up through the walk and keeps ties in tree order.
SortKey MakeSortKey(const Node& node, const SortScope* scope, int layer, int order, std::uint32_t& sequence);

/// A component that puts geometry in the frame. Subclasses report cheap world bounds, so that
/// what lies outside the view is neither posed nor emitted, and emit only when asked.
class Drawable : public Component {
public:
    Drawable() { AddRole(kDrawable); }

    int sortingLayer = 0;
    int order = 0;

    /// The world-space box the drawable may cover, without posing it; false when it cannot be
    /// bounded, and then it is always emitted.
    virtual bool Bounds(Rect& world) const = 0;
    /// Appends this frame's geometry.
    virtual void Emit(DrawContext& context) = 0;

protected:
    /// The node's transform to output pixels, for geometry in canvas pixels (100 to a unit).
    Affine PixelsToScreen(const DrawContext& context) const;
};

}  // namespace engine
