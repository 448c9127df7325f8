/*
 * Maps the pointer's place over a view to a scroll position. Update runs each frame, converts the
 * pointer to canvas space and hands it to Follow, which asks PositionFor for the position and
 * applies it. A pointer outside the view leaves the scroll position as it was.
 */
#include "screenkit/MouseScroll.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/world/Node.h"
#include "screenkit/ScreenServices.h"

namespace Varnok {

std::optional<engine::Vec2> MouseScroll::PositionFor(engine::Rect rect, engine::Vec2 pivot, engine::Vec2 pointer,
                                                     float bufferX, float bufferY, bool clamp) {
    if (!rect.Contains(pointer)) return std::nullopt;
    const float w = rect.w, h = rect.h;
    // The pointer relative to the rectangle's pivot, as the rectangle's own coordinates are.
    const float lx = pointer.x - (rect.x + w * pivot.x), ly = pointer.y - (rect.y + h * pivot.y);
    // With no buffer the pivot cancels out: for x 100, width 200, pivot 0.5 and pointer 150, (-50
    // + 100) / 200 gives 0.25. Buffers must stay below 0.5, where the divisor reaches zero.
    engine::Vec2 position{(lx + (w - w * bufferX) * pivot.x) / (w - 2 * w * bufferX),
                          (ly + (h - h * bufferY) * pivot.y) / (h - 2 * h * bufferY)};
    // Buffers can push the result past the ends, for instance to 1.125, which this brings back to
    // 1.
    if (clamp) {
        position.x = std::clamp(position.x, 0.0f, 1.0f);
        position.y = std::clamp(position.y, 0.0f, 1.0f);
    }
    return position;
}

void MouseScroll::Follow(engine::Vec2 pointer) {
    engine::ui::RectTransform* rect = viewRect.Get();
    engine::ui::ScrollView* scroll = m_ScrollRect.Get();
    if (!m_OverrideScrolling || !rect || !scroll) return;
    if (auto position =
            PositionFor(rect->CanvasRect(), rect->Pivot(), pointer, scrollXBuffer, scrollYBuffer, clampScroll))
        scroll->SetNormalizedPosition(*position);
}

void MouseScroll::Update(float) {
    const auto& pointer = ScreenServices::Get().pointer;
    if (!m_OverrideScrolling || !pointer) return;
    // The pointer comes in output pixels; the root canvas above turns it into canvas space.
    for (engine::Node* node = &GetNode(); node; node = node->Parent())
        if (auto* canvas = node->Get<engine::ui::Canvas>(); canvas && canvas->IsRoot()) {
            Follow(canvas->OutputToCanvas(pointer()));
            return;
        }
}

}  // namespace Varnok
