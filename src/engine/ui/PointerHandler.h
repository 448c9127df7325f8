#pragma once
// The receiving end of touches: what the event system calls on a widget.

#include "engine/core/Math.h"
#include "engine/ui/Signal.h"
#include "engine/world/Component.h"

namespace engine::ui {

/// One pointer happening in canvas space (y up).
struct PointerEvent {
    int pointer = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;        // since the last event of this press
    float scroll = 0;  // wheel notches, positive away from the user
};

/// Base of widgets that take touches. The event system sends a press to the nearest handler
/// above the touched graphic, the release to the same handler, and a drag to the nearest
/// handler above it that takes drags (a list's scroll view under its buttons).
class PointerHandler : public Component {
public:
    bool interactable = true;
    /// Listeners for any handler, for screens that watch presses (hold buttons, tutorials).
    Signal<const PointerEvent&> onPointerDown, onPointerUp;

    /// Own flag and every canvas group above.
    bool InteractableInHierarchy() const;

    virtual void OnPointerDown(const PointerEvent& e) { onPointerDown(e); }
    virtual void OnPointerUp(const PointerEvent& e) { onPointerUp(e); }
    virtual void OnClick(const PointerEvent&) {}
    virtual bool HandlesDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual bool HandlesScroll() const { return false; }
    virtual void OnScroll(const PointerEvent&) {}
    /// Takes typed text and keys while focused.
    virtual bool TakesFocus() const { return false; }
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnText(const std::string& /*text*/) {}
    virtual void OnKey(const std::string& /*key*/, bool /*pressed*/) {}
};

}  // namespace engine::ui
