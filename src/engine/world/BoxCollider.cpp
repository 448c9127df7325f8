#include "engine/world/BoxCollider.h"

#include "engine/world/Node.h"

namespace engine {

bool BoxCollider::Contains(Vec2 world) const {
    Vec2 local = GetNode().WorldTransform().Inverse().Apply(world) - offset;
    return Rect{-size.x / 2, -size.y / 2, size.x, size.y}.Contains(local);
}

std::unique_ptr<Component> BoxCollider::Clone() const {
    // Handlers belong to whoever subscribed on the original; a copy starts without them.
    auto copy = std::make_unique<BoxCollider>(size, offset);
    copy->SetEnabled(Enabled());
    return copy;
}

}  // namespace engine
