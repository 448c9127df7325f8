#pragma once
// On/off switches, alone or in groups where at most one is on.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/world/Node.h"

namespace engine::ui {

class ToggleGroup;

/// A switch. A tap flips it; setting it from code fires the listeners too, but only when the
/// value changes. The optional check node is shown while on.
class Toggle : public Selectable {
public:
    Signal<bool> onValueChanged;
    Ref<Node> checkmark;
    /// Names the check among the descendants, found on waking; copies of a cell find their own.
    std::string checkName;

    bool IsOn() const { return on_; }
    void SetIsOn(bool on, bool notify = true);
    /// Joins a group (null leaves it); a toggle that is on turns the others of the group off.
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return group_.Get(); }

    void OnClick(const PointerEvent& e) override;
    std::unique_ptr<Component> Clone() const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Apply(bool on, bool notify);
    bool on_ = false;
    Ref<ToggleGroup> group_;
};

/// Keeps at most one of its toggles on. Unless switching off is allowed, a tap on the toggle
/// that is on leaves it on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    /// The toggle that is on, or null.
    Toggle* ActiveToggle() const;
    const std::vector<Ref<Toggle>>& Toggles() const { return toggles_; }
    void SetAllOff(bool notify = true);
    std::unique_ptr<Component> Clone() const override;

private:
    friend class Toggle;
    void Join(Toggle& t);
    void Leave(Toggle& t);
    void TurnedOn(Toggle& t, bool notify);
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
