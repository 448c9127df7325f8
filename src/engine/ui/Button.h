#pragma once
// Pressable widgets: the shared pressed and disabled looks, and the button itself.

#include <memory>

#include "engine/ui/PointerHandler.h"

namespace engine::ui {

/// A widget that can be pressed: it shrinks while held (to 94% in 0.06 s) and greys its
/// branch while not interactable.
class Selectable : public PointerHandler {
public:
    float pressedScale = 0.94f;
    float pressTime = 0.06f;
    bool greyWhenDisabled = true;

    bool Pressed() const { return pressed_; }
    void SetInteractable(bool value);

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    void Update(float dt) override;
    void OnDisable() override;

private:
    bool pressed_ = false;
    float look_ = 1;  // current share of the press scale, 1 = at rest
    Vec2 restScale_{1, 1};
    bool scaled_ = false;  // whether the node's scale is ours to restore
};

/// A button: OnClick when released over it; optionally repeats onHold while held.
class Button : public Selectable {
public:
    Signal<> onClick;
    /// Repeat while held: after holdDelay, then every holdInterval; 0 switches it off.
    Signal<> onHold;
    float holdInterval = 0, holdDelay = 0.5f;

    void OnClick(const PointerEvent& e) override;
    void OnPointerDown(const PointerEvent& e) override;
    /// Runs the click listeners as a tap would (for the driver and tests).
    void Click();
    std::unique_ptr<Component> Clone() const override;

protected:
    void Update(float dt) override;

private:
    float holdLeft_ = 0;
    bool repeating_ = false;
};

}  // namespace engine::ui
