#pragma once
// Repeating an action while a button is held.

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Varnok {

/// On a button's node: after a hold of half a second, runs its action every interval until the
/// button is released, disabled or no longer interactable (the repeats resume, without a new
/// wait, when it becomes interactable again under the same finger).
class UIBtnHold : public engine::Component {
public:
    engine::Ref<engine::ui::Button> btn;
    float setHoldDuration = 0.1f;
    float preHoldTime = 0.5f;
    float currentPreHoldTime = 0.5f;
    std::function<void()> holdAction;
    bool isHolding = false;
    float currentDuration = 0;

    /// Sets the action and its interval in seconds; the time to the next repeat runs on.
    void SetHoldBtn(std::function<void()> action, float duration);
    void OnPointerDown();
    void OnPointerUp();

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update(float dt) override;

private:
    bool Interactable() const;
    engine::ui::Signal<const engine::ui::PointerEvent&>::Id down_ = 0, up_ = 0;
};

}  // namespace Varnok
