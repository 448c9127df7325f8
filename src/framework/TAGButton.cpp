/*
 * Slides a toggle's knob and blends its background a little each frame. Awake finds the parts and
 * measures the travel; Update then reads the toggle's state every frame, so a switch needs no
 * event.
 */
#include "framework/TAGButton.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/world/Node.h"

namespace Varnok {
namespace {

std::array<float, 4> Channels(engine::Color c) {
    return {float(c.r), float(c.g), float(c.b), float(c.a)};
}

engine::Color FromChannels(const std::array<float, 4>& c) {
    auto byte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 255.f))); };
    return {byte(c[0]), byte(c[1]), byte(c[2]), byte(c[3])};
}

}  // namespace

void TAGButton::Awake() {
    rootToggle_ = GetNode().Get<engine::ui::Toggle>();
    backGround_ = GetNode().Get<engine::ui::Image>();
    if (!GetNode().Children().empty()) handle_ = GetNode().Children().front().get();
    // The knob rests a quarter of the width to either side of the centre: at -20 or 20 for a width
    // of 80.
    if (auto* rect = GetNode().Get<engine::ui::RectTransform>()) distance_ = rect->Size().x / 4;
    if (rootToggle_) rootToggle_->SetIsOn(false);
    moveTime_ = 0.06f;
    if (backGround_) colour_ = Channels(backGround_->color);
}

void TAGButton::Update(float) {
    if (!rootToggle_ || !handle_) return;
    bool on = rootToggle_->IsOn();
    auto targetColour = Channels(on ? IsRight : IsLaft);
    float target = on ? distance_ : -distance_;
    engine::Vec3 position = handle_->Position();
    // From -20 towards 20 the first frame covers 6% of 40 and reaches -17.6, the next 6% of 37.6.
    // A knob lying outside the travel jumps to its target at once.
    if (std::abs(position.x) - distance_ < 0.1f) {
        float t = std::clamp(moveTime_, 0.f, 1.f);
        for (std::size_t i = 0; i < 4; ++i) colour_[i] += (targetColour[i] - colour_[i]) * t;
        handle_->SetPosition(engine::Vec3{position.x + (target - position.x) * t, position.y, 0});
    } else {
        colour_ = targetColour;
        handle_->SetPosition(engine::Vec3{target, position.y, 0});
    }
    if (backGround_) backGround_->color = FromChannels(colour_);
}

std::unique_ptr<engine::Component> TAGButton::Clone() const {
    // The part references and the distance are left for Awake to fill from the copy's own node.
    auto copy = std::make_unique<TAGButton>();
    copy->IsLaft = IsLaft;
    copy->IsRight = IsRight;
    return copy;
}

}  // namespace Varnok
