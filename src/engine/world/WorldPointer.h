#pragma once
// Routes pointer presses and releases to the world's colliders.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/world/BoxCollider.h"

namespace engine {

class Node;

/// Pointer routing over the colliders under a root: a press goes to the topmost collider under
/// the point; the release goes to the collider that was pressed, even when the pointer has moved
/// off it, and is a click when it happens over that collider.
class WorldPointer {
public:
    /// The topmost active collider under a world point, or null.
    static BoxCollider* Pick(Node& root, Vec2 world);

    /// Returns true when a collider took the press.
    bool Press(Node& root, Vec2 world, int pointer = 0);
    /// Returns true when the pointer had pressed a collider (still alive).
    bool Release(Vec2 world, int pointer = 0);
    /// Forgets a pointer's press without a release (the pointer was taken by something else).
    void Cancel(int pointer = 0);
    BoxCollider* Pressed(int pointer = 0) const;

private:
    struct Press_ {
        int pointer;
        Ref<BoxCollider> target;
    };
    std::vector<Press_> pressed_;
};

}  // namespace engine
