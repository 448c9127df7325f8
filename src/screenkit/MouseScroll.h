#pragma once
// Lets the pointer's place over a scroll view choose what the view shows, for views that follow
// the pointer instead of a drag.

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/world/Component.h"

namespace engine::ui {
class RectTransform;
class ScrollView;
}  // namespace engine::ui

namespace Varnok {

/// While switched on and the pointer lies over `viewRect`, sets the scroll view's normalised
/// position from the pointer's place in that rectangle; edge buffers (fractions of the size)
/// reach the ends early.
class MouseScroll : public engine::Component {
public:
    bool clampScroll = true;
    float scrollXBuffer = 0, scrollYBuffer = 0;
    engine::Ref<engine::ui::ScrollView> m_ScrollRect;
    engine::Ref<engine::ui::RectTransform> viewRect;
    bool m_OverrideScrolling = false;

    /// Switches the component off until it is switched on again.
    void Init() { m_OverrideScrolling = false; }
    void SetHasRightBuffer(bool flag) { m_HasRightBuffer = flag; }
    bool HasRightBuffer() const { return m_HasRightBuffer; }

    /// The normalised position for a pointer at `pointer` (canvas space) over the rectangle
    /// `rect` with its pivot; none when the pointer is outside it.
    static std::optional<engine::Vec2> PositionFor(engine::Rect rect, engine::Vec2 pivot, engine::Vec2 pointer,
                                                   float bufferX, float bufferY, bool clamp);
    /// One frame's work with the pointer at `pointer` (canvas space).
    void Follow(engine::Vec2 pointer);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<MouseScroll>(*this); }

protected:
    void Update(float dt) override;

private:
    bool m_HasRightBuffer = false;
};

}  // namespace Varnok
