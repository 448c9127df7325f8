/*
 * Turns presses and elapsed time into a shrinking look, clicks and hold repeats. A press stores
 * the node's resting scale and sets a flag; later updates move the look towards pressed or rest
 * and let go of the scale once rest is reached. The button counts its hold time down in the same
 * update, and a repeat that has fired cancels the click on release.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/world/Node.h"

namespace engine::ui {

bool PointerHandler::InteractableInHierarchy() const {
    if (!interactable || !ActiveAndEnabled()) return false;
    for (const Node* n = &GetNode(); n; n = n->Parent())
        if (auto* group = n->Get<CanvasGroup>(); group && !group->interactable) return false;
    return true;
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (!value) pressed_ = false;
}

void Selectable::OnPointerDown(const PointerEvent& e) {
    pressed_ = true;
    // A new press during the spring back must not store the half-shrunk scale as the resting one.
    if (!scaled_) {
        restScale_ = GetNode().Scale();
        scaled_ = true;
    }
    PointerHandler::OnPointerDown(e);
}

void Selectable::OnPointerUp(const PointerEvent& e) {
    pressed_ = false;
    PointerHandler::OnPointerUp(e);
}

void Selectable::Update(float dt) {
    if (!scaled_) return;
    float target = pressed_ && interactable ? 0.0f : 1.0f;
    float step = pressTime > 0 ? dt / pressTime : 1;
    look_ = look_ < target ? std::min(target, look_ + step) : std::max(target, look_ - step);
    float k = pressedScale + (1 - pressedScale) * look_;
    GetNode().SetScale(restScale_ * k);
    if (look_ >= 1) scaled_ = false;  // at rest again: the node's scale is free
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (scaled_) {
        GetNode().SetScale(restScale_);
        scaled_ = false;
        look_ = 1;
    }
}

void Button::OnClick(const PointerEvent&) {
    if (!repeating_) onClick();
}

void Button::Click() {
    onClick();
}

void Button::OnPointerDown(const PointerEvent& e) {
    // The first repeat waits for both times: a delay of 0.5 s and an interval of 0.1 s give 0.6 s.
    holdLeft_ = holdDelay + holdInterval;
    repeating_ = false;
    Selectable::OnPointerDown(e);
}

void Button::Update(float dt) {
    Selectable::Update(dt);
    // A zero interval has to stop here, or the loop below would never end.
    if (!Pressed() || holdInterval <= 0 || !InteractableInHierarchy()) return;
    holdLeft_ -= dt;
    // A long frame catches up: with 0.05 s left, an interval of 0.1 s and a frame of 0.2 s, onHold
    // fires twice.
    while (holdLeft_ <= 0) {
        repeating_ = true;
        onHold();
        holdLeft_ += holdInterval;
    }
}

// Listeners of onClick and onHold are not carried over to the copy.
std::unique_ptr<Component> Button::Clone() const {
    auto copy = std::make_unique<Button>();
    copy->interactable = interactable;
    copy->pressedScale = pressedScale;
    copy->pressTime = pressTime;
    copy->greyWhenDisabled = greyWhenDisabled;
    copy->holdInterval = holdInterval;
    copy->holdDelay = holdDelay;
    return copy;
}

}  // namespace engine::ui
