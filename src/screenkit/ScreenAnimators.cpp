/*
 * Builds animators from two kinds of clip: Fade drives the canvas groups of several nodes, Scale
 * the size of one. Each public method adds an Animator to the node it is given, fills it with
 * states and returns it. Where there are parameters, the caller steers by setting them, and the
 * transitions pick the state. The clips hold plain pointers to their targets, so those nodes must
 * outlive them.
 */
#include "screenkit/ScreenAnimators.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"

namespace Varnok {

namespace {

using engine::AnimatorTest;
using engine::Ease;
using FloatKey = engine::Key<float>;

engine::ui::CanvasGroup& GroupOf(engine::Node& node) {
    if (auto* group = node.Get<engine::ui::CanvasGroup>()) return *group;
    return node.Add<engine::ui::CanvasGroup>();
}

// The parts must not be null. One that has no CanvasGroup gets one here, since the setter writes
// to it directly.
std::shared_ptr<engine::PropertyClip> Fade(const std::vector<engine::Node*>& parts, float from, float to,
                                           float seconds) {
    auto clip = std::make_shared<engine::PropertyClip>(seconds);
    for (engine::Node* part : parts) {
        engine::ui::CanvasGroup* group = &GroupOf(*part);
        clip->Add(
            [group, to](float alpha) {
                group->alpha = alpha;
                // Touch follows the fade's target, not the current alpha: a part fading out stops
                // taking touches at the first write, and one fading in takes them before it is
                // fully visible.
                group->interactable = to > 0.5f;
                group->blocksRaycasts = to > 0.5f;
            },
            {FloatKey{0, from, Ease::OutQuad}, FloatKey{seconds, to}}, part);
    }
    return clip;
}

std::shared_ptr<engine::PropertyClip> Scale(engine::Node& node, std::vector<FloatKey> keys, float seconds) {
    auto clip = std::make_shared<engine::PropertyClip>(seconds);
    engine::Node* target = &node;
    clip->Add([target](float s) { target->SetScale(s); }, std::move(keys), target);
    return clip;
}

}  // namespace

engine::Animator& ScreenAnimators::OpenScreens(engine::Node& form, const std::vector<engine::Node*>& parts) {
    auto& animator = form.Add<engine::Animator>();
    animator.AddParameter("UICount", engine::AnimatorParameterType::Int);
    animator.AddState("Shown", Fade(parts, 1, 1, 0.01f));
    animator.AddState("Hide", Fade(parts, 1, 0, 0.18f));
    animator.AddState("Show", Fade(parts, 0, 1, 0.22f));
    // UICount is an integer, so above 0 and below 1 cover every value with no gap between hiding
    // and showing. Show can also go straight to Hide when a screen opens during the fade in.
    animator.AddTransition("Shown", "Hide").When(animator, "UICount", AnimatorTest::Greater, 0);
    animator.AddTransition("Show", "Hide").When(animator, "UICount", AnimatorTest::Greater, 0);
    animator.AddTransition("Hide", "Show").When(animator, "UICount", AnimatorTest::Less, 1);
    return animator;
}

engine::Animator& ScreenAnimators::Tip(engine::Node& button) {
    auto& animator = button.Add<engine::Animator>();
    animator.AddParameter("tip", engine::AnimatorParameterType::Bool);
    // Rest keeps writing scale 1, so a button whose tip goes off in mid-swell returns to its
    // normal size.
    animator.AddState("Rest", Scale(button, {FloatKey{0, 1}, FloatKey{0.1f, 1}}, 0.1f));
    // Two swells, to 1.08 at 0.25 s and 1.05 at 0.75 s, then a pause at normal size from 1.0 to
    // 1.6 s.
    animator.AddState("Wiggle",
                      Scale(button,
                            {FloatKey{0, 1, Ease::InOutQuad}, FloatKey{0.25f, 1.08f, Ease::InOutQuad},
                             FloatKey{0.5f, 1, Ease::InOutQuad}, FloatKey{0.75f, 1.05f, Ease::InOutQuad},
                             FloatKey{1.0f, 1}, FloatKey{1.6f, 1}},
                            1.6f),
                      true);
    animator.AddTransition("Rest", "Wiggle").When(animator, "tip", AnimatorTest::If);
    animator.AddTransition("Wiggle", "Rest").When(animator, "tip", AnimatorTest::IfNot);
    return animator;
}

engine::Animator& ScreenAnimators::Bob(engine::Node& node, float phase) {
    auto& animator = node.Add<engine::Animator>();
    const float t = 1.6f;
    animator.AddState(
        "Bob",
        Scale(node, {FloatKey{0, 1, Ease::InOutQuad}, FloatKey{t * 0.5f, 1.04f, Ease::InOutQuad}, FloatKey{t, 1}}, t),
        true);
    // Starting partway through the cycle lets buttons with different phases move out of step.
    animator.Advance(phase);
    return animator;
}

}  // namespace Varnok
