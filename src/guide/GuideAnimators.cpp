/*
 * Builds looping keyframe clips in code and starts each on an Animator added to the node it moves.
 * The setters hold plain pointers to the node and its RectTransform, so both must live as long as
 * the clip plays. Moves are measured from a resting position, while scales are written as they
 * stand. Every motion begins and ends on the same value, so the loop closes without a jump.
 */
#include "guide/GuideAnimators.h"

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Node.h"

namespace Varnok::GuideAnimators {

namespace {

using engine::Ease;
using FloatKey = engine::Key<float>;

/// Moves a widget's anchored position by an offset along `direction` from where it was laid out.
std::function<void(float)> Offset(engine::Node& node, engine::Vec2 direction) {
    engine::Node* target = &node;
    auto* rt = node.Get<engine::ui::RectTransform>();
    // Read once, when the motion is built, so the widget must already be in its laid-out place.
    const engine::Vec2 rest = rt ? rt->AnchoredPosition() : engine::Vec2{};
    return [target, rt, rest, direction](float amount) {
        if (rt) {
            rt->MoveTo(rest + direction * amount);
        } else {
            target->SetPosition(rest + direction * amount);
        }
    };
}

engine::Animator& Loop(engine::Node& node, const char* state, std::shared_ptr<engine::PropertyClip> clip, float phase) {
    auto& animator = node.Add<engine::Animator>();
    animator.AddState(state, std::move(clip), true);
    // Float with a phase of 0.4 begins halfway through its 0.8 s rise, at 4 of its 8 units, so
    // nodes can float out of step.
    if (phase > 0) animator.Advance(phase);
    return animator;
}

}  // namespace

engine::Animator& Tap(engine::Node& hand) {
    const float t = 1.2f;
    auto clip = std::make_shared<engine::PropertyClip>(t);
    // The hand starts 26 right and 26 down of its place, arrives at 0.42 s, rests until 0.6 s and
    // is back out by 0.95 s. The scale below is smallest at 0.5 s, inside that rest.
    clip->Add(Offset(hand, {1, -1}),
              {FloatKey{0, 26, Ease::InOutQuad}, FloatKey{0.42f, 0, Ease::Linear}, FloatKey{0.6f, 0, Ease::OutQuad},
               FloatKey{0.95f, 26}, FloatKey{t, 26}},
              &hand);
    engine::Node* target = &hand;
    clip->Add([target](float s) { target->SetScale(s); },
              {FloatKey{0, 1}, FloatKey{0.42f, 1, Ease::OutQuad}, FloatKey{0.5f, 0.9f, Ease::OutQuad},
               FloatKey{0.62f, 1}, FloatKey{t, 1}},
              &hand);
    return Loop(hand, "Tap", clip, 0);
}

engine::Animator& Pulse(engine::Node& frame) {
    const float t = 1.2f;
    auto clip = std::make_shared<engine::PropertyClip>(t);
    engine::Node* target = &frame;
    clip->Add([target](float s) { target->SetScale(s); },
              {FloatKey{0, 1, Ease::InOutQuad}, FloatKey{t / 2, 1.06f, Ease::InOutQuad}, FloatKey{t, 1}}, &frame);
    return Loop(frame, "Pulse", clip, 0);
}

engine::Animator& Float(engine::Node& node, float phase) {
    const float t = 1.6f;
    auto clip = std::make_shared<engine::PropertyClip>(t);
    clip->Add(Offset(node, {0, 1}),
              {FloatKey{0, 0, Ease::InOutQuad}, FloatKey{t / 2, 8, Ease::InOutQuad}, FloatKey{t, 0}}, &node);
    return Loop(node, "Float", clip, phase);
}

engine::Animator& Breathe(engine::Node& cat) {
    const float t = 1.6f;
    auto clip = std::make_shared<engine::PropertyClip>(t);
    engine::Node* target = &cat;
    clip->Add(
        [target](float s) {
            // Only the height is scaled; a single number, as in Pulse, would change the width as
            // well.
            target->SetScale(engine::Vec2{1, s});
        },
        {FloatKey{0, 1, Ease::InOutQuad}, FloatKey{t / 2, 1.03f, Ease::InOutQuad}, FloatKey{t, 1}}, &cat);
    return Loop(cat, "Breathe", clip, 0);
}

}  // namespace Varnok::GuideAnimators
