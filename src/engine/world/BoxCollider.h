#pragma once
// A rectangle of a node that the pointer can press.

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/world/Component.h"

namespace engine {

/// A box in the node's space (world units) that takes presses. It sorts like the node's first
/// drawable (or its sorting group), so the collider drawn on top is the one hit.
class BoxCollider : public Component {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec2 size, Vec2 offset = {}) : size(size), offset(offset) {}

    Vec2 size{1, 1};
    Vec2 offset;  // of the box's centre from the node

    std::function<void()> onPress;    // the pointer went down on it
    std::function<void()> onRelease;  // the pointer that pressed it came up, wherever it was
    std::function<void()> onClick;    // ... and it came up over this collider

    /// True when the world point lies in the box (edges included on the low side only).
    bool Contains(Vec2 world) const;

    std::unique_ptr<Component> Clone() const override;
};

}  // namespace engine
