/*
 * Turns a held button into repeated calls of an action. Pointer events start and end the hold, and
 * Update counts down first the initial wait, then the interval between calls.
 */
#include "framework/UIBtnHold.h"

#include "engine/world/Node.h"

namespace Varnok {

void UIBtnHold::Awake() {
    btn = GetNode().Get<engine::ui::Button>();
    isHolding = false;
    currentDuration = setHoldDuration;
    if (!btn) return;
    // The handlers capture this, so their ids are kept for OnDestroy to remove them.
    down_ = btn->onPointerDown.Add([this](const engine::ui::PointerEvent&) { OnPointerDown(); });
    up_ = btn->onPointerUp.Add([this](const engine::ui::PointerEvent&) { OnPointerUp(); });
}

void UIBtnHold::OnDestroy() {
    if (!btn) return;
    btn->onPointerDown.Remove(down_);
    btn->onPointerUp.Remove(up_);
}

void UIBtnHold::SetHoldBtn(std::function<void()> action, float duration) {
    holdAction = std::move(action);
    setHoldDuration = duration;
}

bool UIBtnHold::Interactable() const {
    return btn && btn->InteractableInHierarchy();
}

void UIBtnHold::OnPointerDown() {
    if (!Interactable()) return;
    isHolding = true;
    currentPreHoldTime = preHoldTime;
}

void UIBtnHold::OnPointerUp() {
    isHolding = false;
    currentPreHoldTime = preHoldTime;
}

void UIBtnHold::OnDisable() {
    isHolding = false;
    currentDuration = setHoldDuration;
}

void UIBtnHold::Update(float dt) {
    if (!holdAction || !Interactable() || !isHolding) return;
    currentPreHoldTime -= dt;
    if (currentPreHoldTime > 0) return;
    currentDuration -= dt;
    if (currentDuration > 0) return;
    // Runs at most once per frame and drops any overshoot: with a 0.5 wait, a 0.1 interval and
    // frames of 0.25, the second frame already runs the action.
    currentDuration = setHoldDuration;
    holdAction();
}

std::unique_ptr<engine::Component> UIBtnHold::Clone() const {
    auto copy = std::make_unique<UIBtnHold>();
    // The action is not copied, so a clone does nothing until its own SetHoldBtn.
    copy->setHoldDuration = setHoldDuration;
    copy->preHoldTime = preHoldTime;
    copy->currentPreHoldTime = preHoldTime;
    return copy;
}

}  // namespace Varnok
