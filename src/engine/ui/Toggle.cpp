/*
 * Switches a checkmark on and off and lets a group keep at most one toggle on. SetIsOn asks the
 * group to turn the others off before Apply changes this one. The group calls Apply directly on
 * its members, so its own changes do not come back to it.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine::ui {

void Toggle::Apply(bool on, bool notify) {
    if (on_ == on) return;
    on_ = on;
    if (Node* check = checkmark.Get()) check->SetActive(on);
    if (notify) onValueChanged(on);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on_ == on) return;
    // The others go off first, so their listeners never find two toggles on through this call.
    if (on && group_) group_->TurnedOn(*this, notify);
    Apply(on, notify);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group) return;
    if (ToggleGroup* old = group_.Get()) old->Leave(*this);
    group_ = group;
    if (group) {
        group->Join(*this);
        // A toggle that joins while on wins: members already on go off, and their listeners are
        // told.
        if (on_) group->TurnedOn(*this, true);
    }
}

void Toggle::OnClick(const PointerEvent&) {
    // Only clicks respect allowSwitchOff; SetIsOn(false) and SetAllOff can still leave the group
    // with none on.
    if (on_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!on_);
}

void Toggle::Awake() {
    if (!checkmark && !checkName.empty()) checkmark = GetNode().FindDeep(checkName);
    if (Node* check = checkmark.Get()) check->SetActive(on_);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get()) group->Leave(*this);
}

std::unique_ptr<Component> Toggle::Clone() const {
    auto copy = std::make_unique<Toggle>();
    copy->interactable = interactable;
    copy->pressedScale = pressedScale;
    copy->greyWhenDisabled = greyWhenDisabled;
    // The state is copied but not the group, so a copy needs SetGroup to join one.
    copy->on_ = on_;
    copy->checkName = checkName;
    return copy;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->IsOn()) return t.Get();
    return nullptr;
}

void ToggleGroup::SetAllOff(bool notify) {
    // Loops over a copy because a listener may make toggles join or leave, which would invalidate
    // iterators into toggles_.
    for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles_))
        if (t) t->Apply(false, notify);
}

void ToggleGroup::Join(Toggle& t) {
    toggles_.emplace_back(&t);
}

void ToggleGroup::Leave(Toggle& t) {
    // Also sweeps out references whose toggle is gone.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.Get() == &t; });
}

void ToggleGroup::TurnedOn(Toggle& on, bool notify) {
    for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles_))
        if (t && t.Get() != &on) t->Apply(false, notify);
}

std::unique_ptr<Component> ToggleGroup::Clone() const {
    auto copy = std::make_unique<ToggleGroup>();
    copy->allowSwitchOff = allowSwitchOff;
    return copy;
}

}  // namespace engine::ui
