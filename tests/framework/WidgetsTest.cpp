/*
 * Drives the UI components on small node trees built in code, without a scene: lookup by name,
 * hold to repeat, the sliding toggle and the animation end event. Time passes only through
 * UpdateTree, which the tests call with a step of 1/60 s, so they control exactly how many frames
 * a component sees. Pointer events are called directly on the button. Timing checks allow about
 * one frame of slack, because a repeat can only happen on a frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "framework/TAGButton.h"
#include "framework/UIAnimationEvents.h"
#include "framework/UIBehavior.h"
#include "framework/UIBtnHold.h"

using namespace Varnok;

TEST(UIBehavior, FindsTheFirstNodeOfANameInLayoutOrder) {
    engine::Node root("UIShopForm");
    auto& top = root.AddChild("top");
    // This node lies deeper than the namesake added later to the root. Finding it first shows that
    // the search goes depth first; a search level by level would reach the other one.
    auto& first = top.AddChild("close_btn");
    first.Add<engine::ui::Button>();
    auto& hidden = root.AddChild("hidden");
    hidden.SetActive(false);
    auto& label = hidden.AddChild("coin_tmp");
    label.Add<engine::ui::Text>();
    root.AddChild("close_btn").Add<engine::ui::Button>();  // a later namesake
    auto& behavior = root.Add<UIBehavior>();

    EXPECT_EQ(behavior.FindTransForm("UIShopForm"), &root);
    EXPECT_EQ(behavior.FindNode("close_btn"), &first);
    EXPECT_EQ(behavior.FindButton("close_btn"), first.Get<engine::ui::Button>());
    EXPECT_EQ(behavior.FindUIText("coin_tmp"), label.Get<engine::ui::Text>());  // inactive nodes too
    EXPECT_EQ(behavior.FindText("close_btn"), nullptr);                         // there, without the widget
    EXPECT_EQ(behavior.FindImage("nothing"), nullptr);
    EXPECT_EQ(behavior.FindToggle("top"), nullptr);
    // Built once: later nodes are not seen.
    top.AddChild("late_btn");
    // A node added after the index is built stays unknown to it, so the tree has to be complete
    // before the lookups.
    EXPECT_EQ(behavior.FindNode("late_btn"), nullptr);
}

namespace {

// A held button at 60 frames a second; `fires` holds the time of every repeat.
struct HeldButton {
    // The node must be declared before the two references, since members are initialised in this
    // order and both are made from it.
    engine::Node node{"upgrade_btn"};
    engine::ui::Button& button = node.Add<engine::ui::Button>();
    UIBtnHold& hold = node.Add<UIBtnHold>();
    std::vector<double> fires;
    double time = 0;

    HeldButton() {
        // The callback captures this, so a HeldButton has to stay where it was built.
        hold.SetHoldBtn([this] { fires.push_back(time); }, 0.1f);
    }
    void Run(double seconds) {
        // Rounding matters because a product such as 0.45 * 60 may fall just below 27 and would be
        // cut to 26.
        for (int frames = int(std::lround(seconds * 60)); frames > 0; --frames) {
            // Time moves before the update, so a repeat is stamped with the end of its frame.
            time += 1.0 / 60;
            node.UpdateTree(1.0f / 60);
        }
    }
};

}  // namespace

TEST(UIBtnHold, RepeatsAfterTheHoldAndEveryIntervalUntilRelease) {
    HeldButton b;
    b.button.OnPointerDown({});
    b.Run(0.45);
    b.button.OnPointerUp({});
    EXPECT_TRUE(b.fires.empty());  // a short press is only a click

    b.button.OnPointerDown({});
    double start = b.time;
    b.Run(1.0);
    // Stops the test if there are too few repeats, as the code below indexes into the list.
    ASSERT_GE(b.fires.size(), 4u);
    // Half a second of holding plus one interval of 0.1 s passes before the first repeat. In one
    // second repeats fall near 0.6, 0.7, 0.8, 0.9 and 1.0, and the last may miss the final frame,
    // hence four or five.
    EXPECT_NEAR(b.fires[0] - start, 0.6, 0.02);
    for (std::size_t i = 1; i < b.fires.size(); ++i) EXPECT_NEAR(b.fires[i] - b.fires[i - 1], 0.1, 0.02);
    EXPECT_LE(b.fires.size(), 5u);
    b.button.OnPointerUp({});
    auto count = b.fires.size();
    b.Run(1.0);
    EXPECT_EQ(b.fires.size(), count);
}

TEST(UIBtnHold, StopsWhileNotInteractableAndResumesWithoutANewWait) {
    HeldButton b;
    b.button.OnPointerDown({});
    b.Run(0.8);
    auto count = b.fires.size();
    ASSERT_GE(count, 2u);
    b.button.SetInteractable(false);
    b.Run(0.5);
    EXPECT_EQ(b.fires.size(), count);
    b.button.SetInteractable(true);
    double resumed = b.time;
    b.Run(0.3);
    ASSERT_GT(b.fires.size(), count);
    // One interval plus one frame is about 0.117 s, just inside the limit.
    EXPECT_LT(b.fires[count] - resumed, 0.12);  // no second half-second wait

    // Disabling ends the hold.
    b.node.SetActive(false);
    // The pointer was never released, yet switching the node on again does not bring the hold
    // back.
    b.node.SetActive(true);
    count = b.fires.size();
    b.Run(1.0);
    EXPECT_EQ(b.fires.size(), count);
    // A press on a button that cannot be used does not start a hold.
    b.button.SetInteractable(false);
    b.button.OnPointerDown({});
    b.button.SetInteractable(true);
    b.Run(1.0);
    EXPECT_EQ(b.fires.size(), count);
}

TEST(TAGButton, EasesTheKnobAndTheColourTowardsTheSideOfTheToggle) {
    engine::Node root("music_switch");
    root.Add<engine::ui::RectTransform>().SetSize({120, 60});
    auto& image = root.Add<engine::ui::Image>();
    image.color = engine::Color::Hex(0xB5ADA5);
    auto& knob = root.AddChild("knob");
    auto& toggle = root.Add<engine::ui::Toggle>();
    // Set on before the TAGButton is added, so that the check below can show its creation turning
    // the toggle off.
    toggle.SetIsOn(true);
    auto& tag = root.Add<TAGButton>();
    tag.IsLaft = engine::Color::Hex(0xB5ADA5);
    tag.IsRight = engine::Color::Hex(0x6CC934);
    EXPECT_FALSE(toggle.IsOn());  // switched off when made
    // The knob travels between -30 and 30, which is 60 units from side to side.
    EXPECT_FLOAT_EQ(tag.Distance(), 30);

    knob.SetPosition(engine::Vec3{-30, 5, 0});
    toggle.SetIsOn(true);
    root.UpdateTree(1.0f / 60);
    // The first frame covers 6 % of 60 units: -30 + 3.6 = -26.4. The y position is not touched.
    EXPECT_NEAR(knob.Position().x, -30 + 60 * 0.06f, 1e-4);
    EXPECT_FLOAT_EQ(knob.Position().y, 5);
    std::vector<float> xs;
    for (int frame = 0; frame < 60; ++frame) {
        root.UpdateTree(1.0f / 60);
        xs.push_back(knob.Position().x);
    }
    for (std::size_t i = 1; i < xs.size(); ++i) {
        EXPECT_GT(xs[i], xs[i - 1]);                                                   // always towards the target
        // Each step must be no longer than the one before; the 1e-4 absorbs float rounding.
        EXPECT_LT(xs[i] - xs[i - 1], xs[i - 1] - (i > 1 ? xs[i - 2] : -30.f) + 1e-4);  // slowing down
    }
    // 6 % of the remaining way per frame: after 61 frames 0.94^61 of the 60 units are left.
    EXPECT_NEAR(xs.back(), 30 - 60 * std::pow(0.94, 61), 0.01);
    EXPECT_NEAR(image.color.g, 0xC9, 2);
    EXPECT_NEAR(image.color.r, 0x6C, 2);

    // A knob pushed beyond its track snaps to the side and colour at once.
    knob.SetPosition(engine::Vec3{80, 5, 0});
    toggle.SetIsOn(false);
    root.UpdateTree(1.0f / 60);
    EXPECT_FLOAT_EQ(knob.Position().x, -30);
    EXPECT_EQ(image.color, tag.IsLaft);
}

TEST(UIAnimationEvents, CallsTheListenersAttachedAtTheEnd) {
    engine::Node node("reward_anim");
    auto& events = node.Add<UIAnimationEvents>();
    events.OnAnimationEnd();  // nobody listening
    int ends = 0;
    // The id returned by Add is what removes this listener later; the second one stays, so the
    // count goes from 1 + 10 = 11 to 21.
    auto id = events.animEndEvent.Add([&] { ++ends; });
    events.animEndEvent.Add([&] { ends += 10; });
    events.OnAnimationEnd();
    EXPECT_EQ(ends, 11);
    events.animEndEvent.Remove(id);
    events.OnAnimationEnd();
    EXPECT_EQ(ends, 21);
}
