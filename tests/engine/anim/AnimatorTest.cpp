/*
 * Runs an Animator through small hand-built state graphs and checks the state, clip time and
 * callbacks that result. Button's clips write into its own scale field, while the second test
 * hangs clips on a SkeletonRenderer and reads back its track 0. The tests set a parameter first
 * and then call Advance, after which the new state's clip has already run for that whole step.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CatRig.h"
#include "engine/anim/SkeletonRenderer.h"

using namespace engine;

namespace {

// The shape of a pop-up button's controller: triggers open and close, a bool tip and a press.
struct Button {
    Animator animator;
    float scale = 0;
    std::vector<std::string> ends, entered;

    Button() {
        auto clip = [this](float duration, std::vector<Key<float>> keys) {
            auto c = std::make_shared<PropertyClip>(duration);
            // The setter and both callbacks below capture this, so a Button must stay at the
            // address where it was built.
            c->Add([this](float s) { scale = s; }, std::move(keys));
            return c;
        };
        animator.AddParameter("open", AnimatorParameterType::Trigger);
        animator.AddParameter("close", AnimatorParameterType::Trigger);
        animator.AddParameter("tip", AnimatorParameterType::Bool);
        animator.AddParameter("Pressed", AnimatorParameterType::Trigger);
        // The first state added is the one the animator starts in; the test finds it current after
        // an Advance with no trigger set.
        animator.AddState("hidden", clip(0.1f, {{0, 0}}));
        // A key's ease shapes the stretch that arrives at it. At 0.05 the clip is halfway to the
        // 0.1 key, out-quad gives 1 - 0.5 * 0.5 = 0.75, and the scale is 0.8 + 0.24 * 0.75 = 0.98.
        animator.AddState("opening", clip(0.22f, {{0, 0.8f}, {0.1f, 1.04f, Ease::OutQuad}, {0.22f, 1}}));
        animator.AddState("shown", clip(1, {{0, 1}}), true);
        animator.AddState("tip", clip(0.5f, {{0, 1}, {0.25f, 1.1f}, {0.5f, 1}}), true);
        animator.AddState("pressed", clip(0.06f, {{0, 1}, {0.06f, 0.94f}}));
        animator.AddState("closing", clip(0.2f, {{0, 1}, {0.2f, 0}}));
        animator.AddTransition("", "opening").When(animator, "open", AnimatorTest::If);
        animator.AddTransition("", "closing").When(animator, "close", AnimatorTest::If);
        // Exit time counts passes of the clip, not seconds: 1 lets the state leave once its 0.22
        // seconds have run.
        animator.AddTransition("opening", "shown").ExitTime(1);
        animator.AddTransition("shown", "tip").When(animator, "tip", AnimatorTest::If);
        animator.AddTransition("tip", "shown").When(animator, "tip", AnimatorTest::IfNot);
        animator.AddTransition("shown", "pressed").When(animator, "Pressed", AnimatorTest::If);
        animator.AddTransition("pressed", "shown").ExitTime(1);
        animator.AddTransition("closing", "hidden").ExitTime(1);
        animator.onClipEnd = [this](const std::string& s) { ends.push_back(s); };
        animator.onStateEnter = [this](const std::string& s) { entered.push_back(s); };
    }
};

}  // namespace

TEST(Animator, TriggersBoolsAndExitTimesDriveTheStates) {
    Button b;
    b.animator.Advance(0.05f);
    EXPECT_EQ(b.animator.CurrentState(), "hidden");
    b.animator.SetTrigger("open");
    b.animator.Advance(0.05f);
    EXPECT_EQ(b.animator.CurrentState(), "opening");
    EXPECT_FLOAT_EQ(b.scale, 0.8f + 0.24f * 0.75f) << "out-quad halfway to the first key";
    EXPECT_EQ(b.animator.GetInteger("open"), 0) << "a transition uses up its trigger";
    b.animator.Advance(0.2f);
    EXPECT_EQ(b.animator.CurrentState(), "shown") << "after its exit time";

    b.animator.SetBool("tip", true);
    // A step of zero takes the transition without playing anything, so the next step starts the
    // tip clip at 0: 1.6 / 0.5 = 3.2 passes, hence three ends.
    b.animator.Advance(0);
    b.animator.Advance(1.6f);  // three passes of the tip loop in one frame
    EXPECT_EQ(std::count(b.ends.begin(), b.ends.end(), "tip"), 3);
    b.animator.SetBool("tip", false);
    // The tip loop is a fifth of the way into its fourth pass here. Its transition has no exit
    // time, so it leaves at once.
    b.animator.Advance(0.01f);
    EXPECT_EQ(b.animator.CurrentState(), "shown");

    b.animator.SetTrigger("Pressed");
    b.animator.Advance(0.03f);
    EXPECT_EQ(b.animator.CurrentState(), "pressed");
    // 0.03 + 0.04 passes the 0.06 second clip. The scale is back at 1 and not 0.94 because the
    // shown clip is applied within the same step.
    b.animator.Advance(0.04f);
    EXPECT_EQ(b.animator.CurrentState(), "shown");
    EXPECT_FLOAT_EQ(b.scale, 1);

    // Drops the ends of the opening, tip and pressed clips, so that the comparison below sees what
    // closing adds. The entered list is kept and covers the whole run.
    b.ends.clear();
    b.animator.SetTrigger("close");
    b.animator.Advance(0.1f);
    EXPECT_FLOAT_EQ(b.scale, 0.5f);
    b.animator.Advance(0.15f);
    EXPECT_EQ(b.ends, std::vector<std::string>{"closing"}) << "the close clip reports its end once";
    EXPECT_EQ(b.animator.CurrentState(), "hidden");
    EXPECT_EQ(b.entered, (std::vector<std::string>{"hidden", "opening", "shown", "tip", "shown", "pressed", "shown",
                                                   "closing", "hidden"}));
}

TEST(Animator, IntegerConditionsAndSkeletonClips) {
    auto data = testing_rig::Cat();
    SkeletonRenderer renderer(data);
    Animator animator;
    animator.AddParameter("UICount", AnimatorParameterType::Int);
    animator.AddState("shown", std::make_shared<SkeletonClip>(renderer, "idle"), true);
    animator.AddState("hidden", std::make_shared<SkeletonClip>(renderer, "over"));
    // For whole numbers, greater than 0 and less than 1 leave no gap and no overlap. A count of 1
    // keeps "hidden", and 0 brings "shown" back.
    animator.AddTransition("shown", "hidden").When(animator, "UICount", AnimatorTest::Greater, 0);
    animator.AddTransition("hidden", "shown").When(animator, "UICount", AnimatorTest::Less, 1);
    animator.Advance(0.1f);
    ASSERT_TRUE(renderer.State().Current(0));
    EXPECT_EQ(renderer.State().Current(0)->Name(), "idle");
    EXPECT_TRUE(renderer.State().Current(0)->Looping());
    animator.SetInteger("UICount", 2);
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentState(), "hidden");
    EXPECT_EQ(renderer.State().Current(0)->Name(), "over");
    // The state changed before time passed, so the full 0.1 of the 0.3 second "over" animation has
    // played.
    EXPECT_NEAR(animator.NormalizedTime(), 0.1f / 0.3f, 1e-6);
    animator.SetInteger("UICount", 1);
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentState(), "hidden");
    animator.SetInteger("UICount", 0);
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentState(), "shown");
    EXPECT_EQ(renderer.State().Current(0)->Name(), "idle");
}
