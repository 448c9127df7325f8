/*
 * Hands drawing to the SkeletonRenderer on the same node, multiplying the colour's alpha by the
 * context's, and draws nothing without one.
 */
#include "engine/ui/SkeletonGraphic.h"

#include "engine/anim/SkeletonRenderer.h"
#include "engine/world/Node.h"

namespace engine::ui {

void SkeletonGraphic::Draw(const UiDrawContext& context) const {
    const auto* skeleton = GetNode().Get<SkeletonRenderer>();
    if (!skeleton) return;
    skeleton->EmitAt(context.list, LocalToOutput(context), color.WithAlpha(float(color.a) / 255 * context.alpha));
}

}  // namespace engine::ui
