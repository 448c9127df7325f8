/*
 * Finds the topmost collider under a point by walking the node tree and comparing sort keys, then
 * routes presses and releases to it. Press records the picked collider per pointer; Release looks
 * up that record instead of picking again, and adds a click when the point is still over the
 * collider. Handlers run through Fire and may themselves change the tree or the records.
 */
#include "engine/world/WorldPointer.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/world/Drawable.h"
#include "engine/world/Node.h"

namespace engine {
namespace {

struct Best {
    BoxCollider* collider = nullptr;
    SortKey key;
};

// An inactive or dying node drops its whole subtree. The node's first enabled Drawable lends its
// layer and order to the hit, or 0 and 0 without one, and the greatest key wins.
void PickIn(Node& node, const SortScope* scope, Vec2 world, std::uint32_t& sequence, Best& best) {
    if (!node.ActiveInHierarchy() || node.Destroying()) return;
    SortScope own;
    scope = EnterSortScope(node, scope, own, sequence);
    BoxCollider* hit = nullptr;
    const Drawable* look = nullptr;
    for (auto& c : node.Components()) {
        if (!look)
            if (auto* d = dynamic_cast<const Drawable*>(c.get()); d && d->Enabled()) look = d;
        if (!hit)
            if (auto* b = dynamic_cast<BoxCollider*>(c.get()); b && b->Enabled() && b->Contains(world)) hit = b;
    }
    if (hit) {
        SortKey key = MakeSortKey(node, scope, look ? look->sortingLayer : 0, look ? look->order : 0, sequence);
        if (!best.collider || best.key < key) best = {hit, key};
    } else {
        ++sequence;  // keep the same tree order as the draw walk
    }
    for (auto& child : node.Children()) PickIn(*child, scope, world, sequence, best);
}

void Fire(const std::function<void()>& handler, BoxCollider& collider, const char* what) {
    if (!handler) return;
    try {
        handler();
    } catch (const std::exception& e) {
        Log::Error("Exception in the {} handler of {}: {}", what, collider.GetNode().Path(), e.what());
    }
}

}  // namespace

BoxCollider* WorldPointer::Pick(Node& root, Vec2 world) {
    Best best;
    std::uint32_t sequence = 0;
    PickIn(root, nullptr, world, sequence, best);
    return best.collider;
}

bool WorldPointer::Press(Node& root, Vec2 world, int pointer) {
    Cancel(pointer);
    BoxCollider* target = Pick(root, world);
    if (!target) return false;
    // Recorded before the handler runs, so the handler can already see or cancel its own press.
    pressed_.push_back({pointer, target});
    Fire(target->onPress, *target, "press");
    return true;
}

bool WorldPointer::Release(Vec2 world, int pointer) {
    for (auto it = pressed_.begin(); it != pressed_.end(); ++it) {
        if (it->pointer != pointer) continue;
        Ref<BoxCollider> target = it->target;
        // Erased before any handler runs, because a handler that presses or cancels would
        // invalidate the iterator.
        pressed_.erase(it);
        if (!target) return false;
        // The release handler may destroy or move the collider, so decide the click first.
        bool over = target->ActiveAndEnabled() && target->Contains(world);
        Fire(target->onRelease, *target, "release");
        // The Ref reads null once the collider is destroyed, so a release handler that destroys it
        // gets no click.
        if (over && target) Fire(target->onClick, *target, "click");
        return true;
    }
    return false;
}

void WorldPointer::Cancel(int pointer) {
    std::erase_if(pressed_, [pointer](const Press_& p) { return p.pointer == pointer; });
}

BoxCollider* WorldPointer::Pressed(int pointer) const {
    for (auto& p : pressed_)
        if (p.pointer == pointer) return p.target.Get();
    return nullptr;
}

}  // namespace engine
