#pragma once
// A two-state switch whose knob slides and whose background blends between two colours.

#include <array>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace Varnok {

/// On a toggle's node: its first child is the knob, which eases towards the side of the toggle's
/// state by a share of the remaining way each frame, while the node's image blends to that side's
/// colour.
class TAGButton : public engine::Component {
public:
    engine::Color IsLaft;   // background while off
    engine::Color IsRight;  // background while on

    float Distance() const { return distance_; }
    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;
    void Update(float dt) override;

private:
    engine::Ref<engine::ui::Toggle> rootToggle_;
    engine::Ref<engine::Node> handle_;
    engine::Ref<engine::ui::Image> backGround_;
    float distance_ = 0;
    float moveTime_ = 0.06f;
    std::array<float, 4> colour_{};  // kept unrounded, so that small steps add up
};

}  // namespace Varnok
