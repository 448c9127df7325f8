#pragma once
// A skeleton shown in the interface, such as a box that shakes and bursts open on a screen.

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine::ui {

/// Draws the SkeletonRenderer on the same node as part of its canvas, at the node's origin, in
/// canvas pixels, with the canvas groups' alpha. The skeleton animates in its own Update whether
/// or not it is drawn; the scene's renderer never sees it, because it is not under the world.
class SkeletonGraphic : public Graphic {
public:
    SkeletonGraphic() { raycastTarget = false; }
    void Draw(const UiDrawContext& context) const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SkeletonGraphic>(*this); }
};

}  // namespace engine::ui
