/*
 * Checks tweens and timers by moving a TweenManager through chosen amounts of time and comparing
 * the driven values after each Update. A tween reads its start through a getter, writes through a
 * setter and may be tied to a target or owner whose destruction ends it. Timers come from the same
 * manager and share its updates, loops and clocks. Ended tweens leave the manager during an
 * update, so several tests hold a Ref to see when the object goes.
 */
#include "engine/anim/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/world/Node.h"

using namespace engine;

namespace {

// Something with an alpha accessor, as a sprite or a widget has.
struct Faded : Trackable {
    float alpha = 1;
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

// A float that tweens read and write, and that can be destroyed.
struct Value : Trackable {
    float v = 0;
};

// Passing &value as the last argument ties the tween to the object, which is what lets Kill and
// IsTweening find it by value and lets it end when the value is destroyed.
Tween& TweenOf(TweenManager& tweens, Value& value, float to, float duration) {
    Value* p = &value;
    return tweens.To<float>([p] { return p->v; }, [p](float v) { p->v = v; }, to, duration, &value);
}

}  // namespace

TEST(Tween, EndsExactlyOnTargetWithEveryEase) {
    for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCirc, Ease::OutCirc,
                      Ease::InOutCirc, Ease::InBack, Ease::OutBack, Ease::InOutBack}) {
        TweenManager tweens;
        Value value;
        value.v = 0.1f;
        Color color = Color::Hex(0x102030);
        int completions = 0;
        TweenOf(tweens, value, 0.7f, 0.3f).SetEase(ease).OnComplete([&] { ++completions; });
        tweens.To<Color>([&] { return color; }, [&](Color c) { color = c; }, Color::Hex(0xFFC52F, 7), 0.3f);
        // Six steps reach 0.258 s and the seventh passes 0.3 s, so the end is overshot and not hit
        // exactly.
        for (int i = 0; i < 7; ++i) tweens.Update(0.043f);  // 0.301 s in uneven steps
        // Compared without tolerance: the last write must be the target itself, not a start plus a
        // scaled difference that could be off by a rounding error.
        EXPECT_EQ(value.v, 0.7f) << int(ease);
        EXPECT_EQ(color, Color::Hex(0xFFC52F, 7));
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(tweens.ActiveCount(), 0u);
    }
}

TEST(Tween, EasesKeepTheirShape) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    // The two halves mirror each other: 2 * 0.25^2 = 0.125 before the middle, and 1 - 2 * 0.25^2 =
    // 0.875 after it.
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.75f), 0.875f);
    EXPECT_NEAR(Evaluate(Ease::OutCirc, 0.5f), std::sqrt(0.75f), 1e-6);
    EXPECT_NEAR(Evaluate(Ease::InCirc, 0.5f), 1 - std::sqrt(0.75f), 1e-6);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutCirc, 0.5f), 0.5f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0) << "back curves pull away first";
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1) << "and overshoot";
    EXPECT_NEAR(Evaluate(Ease::InOutBack, 0.5f), 0.5f, 1e-6);
    // Names put the curve family before the direction, and an unknown name gives nullopt instead
    // of a default ease.
    EXPECT_EQ(ParseEase("circinout"), Ease::InOutCirc);
    EXPECT_EQ(ParseEase("wobble"), std::nullopt);
}

TEST(Tween, NeverCompletesInTheCallThatStartsIt) {
    TweenManager tweens;
    Value value;
    int completions = 0;
    TweenOf(tweens, value, 5, 0).OnComplete([&] { ++completions; });
    EXPECT_EQ(value.v, 0);
    EXPECT_EQ(completions, 0);
    tweens.Update(0);
    EXPECT_EQ(value.v, 5) << "a zero-length tween completes at the next update";
    EXPECT_EQ(completions, 1);

    // One made inside an update, even of length 0, waits for the update after.
    tweens.DelayedCall(0, [&] { TweenOf(tweens, value, 9, 0).OnComplete([&] { ++completions; }); });
    // The delayed call fires in this update and creates the tween, yet the value stays at 5 until
    // the next one.
    tweens.Update(1);
    EXPECT_EQ(value.v, 5);
    tweens.Update(0.016f);
    EXPECT_EQ(value.v, 9);
    EXPECT_EQ(completions, 2);
}

TEST(Tween, RestartingAFinishedTweenDoesNothing) {
    TweenManager tweens;
    Value value;
    int completions = 0;
    Tween& tween = TweenOf(tweens, value, 1, 0.5f).OnComplete([&] { ++completions; });
    Ref<Tween> ref(&tween);
    // A second OnComplete replaces the first handler; if both ran, completions would reach 2. The
    // handler goes through ref, which is null once the tween is deleted.
    tween.OnComplete([&] {
        ++completions;
        ref->Restart();  // from its own completion
    });
    tweens.Update(0.6f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(ref) << "a completed tween is deleted after the update";
    tweens.Update(0.6f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value.v, 1);

    Tween& second = TweenOf(tweens, value, 3, 1);
    Ref<Tween> secondRef(&second);
    tweens.Update(0.5f);
    // Writes the end value at once, but the object stays until the next update, so second can
    // still be used on the following line.
    second.Complete();
    EXPECT_EQ(value.v, 3);
    second.Restart();
    tweens.Update(0.1f);
    EXPECT_EQ(value.v, 3) << "restart after Complete leaves it at its end";
    EXPECT_FALSE(secondRef);

    // A running one does restart, back to the values it began from.
    value.v = 0;
    Tween& third = TweenOf(tweens, value, 10, 1).SetEase(Ease::Linear);
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(value.v, 5);
    // Rewinding writes the start value immediately, before another update runs. The tween then has
    // its full second again, so 0.25 s gives 2.5 of 10.
    third.Restart();
    EXPECT_FLOAT_EQ(value.v, 0);
    tweens.Update(0.25f);
    EXPECT_FLOAT_EQ(value.v, 2.5f);
}

TEST(Tween, DestroyedTargetsAndOwnersEndTheirTweensUntouched) {
    TweenManager tweens;
    auto root = std::make_unique<Node>("root");
    Node& card = root->AddChild("card");
    int calls = 0;
    tweens.Move(card, Vec2{100, 0}, 1).OnComplete([&] { ++calls; });
    tweens.DelayedCall(
        2, [&] { ++calls; }, &card);  // a delay that outlasts the close
    bool ranAfterClose = false;
    tweens.DelayedCall(2, [&] { ranAfterClose = true; });  // a delay with no owner runs anyway
    tweens.Update(0.5f);
    card.Destroy();
    // Destroying the node leaves the count as it was; its tweens are dropped by a later update.
    EXPECT_EQ(tweens.ActiveCount(), 3u);
    tweens.Update(0.5f);
    // Brings the total to 3 s, past both 2-second delays and the 1-second move, so a callback that
    // could still run would have done so.
    tweens.Update(2);
    EXPECT_EQ(calls, 0) << "nothing of a destroyed owner runs";
    EXPECT_TRUE(ranAfterClose);
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    auto value = std::make_unique<Value>();
    Tween& t = TweenOf(tweens, *value, 1, 1);
    Ref<Tween> ref(&t);
    value.reset();
    t.Complete();  // must not write to the freed value
    tweens.Update(0.1f);
    EXPECT_FALSE(ref);
}

TEST(Tween, NodeHelpersAndFade) {
    TweenManager tweens;
    Node root("root");
    // The parent's offset makes world and local positions differ: world (150, 20) under a parent
    // at (50, 0) is local (100, 20).
    root.SetPosition(Vec2{50, 0});
    Node& n = root.AddChild("n");
    Faded faded;
    tweens.Move(n, Vec2{150, 20}, 1);
    // With the delay this tween covers 0.5 s to 1.5 s, one half of its second in each of the next
    // two updates after the first.
    tweens.Scale(n, 2, 1).SetDelay(0.5f);
    tweens.Rotate(n, 90, 1).SetEase(Ease::Linear);
    tweens.Fade(faded, 0, 1).SetEase(Ease::Linear);
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(n.Rotation(), 45);
    EXPECT_FLOAT_EQ(faded.alpha, 0.5f);
    EXPECT_EQ(n.Scale(), (Vec2{1, 1})) << "still in its delay";
    tweens.Update(0.5f);
    EXPECT_EQ(n.WorldPosition().xy(), (Vec2{150, 20}));
    EXPECT_EQ(n.Position().xy(), (Vec2{100, 20}));
    // No ease was set here, so this also pins down the default: from 1 to 2 at half time, out-quad
    // gives 1 + 0.75.
    EXPECT_FLOAT_EQ(n.Scale().x, 1.75f) << "out-quad halfway";
    tweens.Update(0.5f);
    EXPECT_EQ(n.Scale(), (Vec2{2, 2}));
    tweens.LocalMove(n, Vec2{0, 0}, 0.2f);
    tweens.Update(0.3f);
    EXPECT_EQ(n.Position().xy(), (Vec2{0, 0}));
}

TEST(Tween, SequencesPlaceTheirPartsInTime) {
    TweenManager tweens;
    Value a, b;
    std::vector<std::string> journal;
    Sequence& s = tweens.NewSequence();
    // On the sequence's own time line, the first part fills 0 to 1 s with b joined from 0 to 0.5
    // s, the interval lasts until 1.5 s, the callback sits there, and the last part runs to 2.5 s.
    // The inserted call at 0.25 s adds no length.
    s.Append(TweenOf(tweens, a, 10, 1).SetEase(Ease::Linear))
        .Join(TweenOf(tweens, b, 4, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { journal.push_back("callback"); })
        .Append(TweenOf(tweens, a, 0, 1).SetEase(Ease::Linear))
        .Insert(0.25f, tweens.DelayedCall(0, [&] { journal.push_back("inserted"); }));
    s.OnComplete([&] { journal.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(a.v, 5);
    EXPECT_FLOAT_EQ(b.v, 4) << "joined, and finished first";
    EXPECT_EQ(journal, std::vector<std::string>{"inserted"});
    tweens.Update(1.0f);  // 1.5: the interval is over and the callback has run
    EXPECT_FLOAT_EQ(a.v, 10);
    EXPECT_EQ(journal, (std::vector<std::string>{"inserted", "callback"}));
    tweens.Update(0.5f);
    // A part reads its start value when its turn comes. Had it been read at creation, when a was
    // 0, this part would go from 0 to 0 and not pass 5.
    EXPECT_FLOAT_EQ(a.v, 5) << "the last part starts from where the first left the value";
    tweens.Update(5);
    EXPECT_EQ(a.v, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"inserted", "callback", "done"}));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tween, LoopsRestartOrYoyoAndRunEveryPass) {
    TweenManager tweens;
    Value restart, yoyo, forever;
    int passes = 0, foreverPasses = 0;
    TweenOf(tweens, restart, 1, 1).SetLoops(3).OnStepComplete([&] { ++passes; });
    TweenOf(tweens, yoyo, 1, 1).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
    // A loop count of -1 repeats until the tween is killed.
    Tween& endless = TweenOf(tweens, forever, 1, 0.5f).SetLoops(-1).OnStepComplete([&] { ++foreverPasses; });
    // The restarting tween has finished one pass, the yoyo is halfway through its second, and the
    // endless one has done three passes of 0.5 s.
    tweens.Update(1.5f);
    EXPECT_FLOAT_EQ(yoyo.v, 0.5f) << "on its way back";
    EXPECT_EQ(passes, 1);
    tweens.Update(10);  // one long frame runs every pass it covers
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(restart.v, 1);
    EXPECT_EQ(yoyo.v, 0) << "an even yoyo ends where it began";
    // 1.5 s + 10 s = 11.5 s, which is 23 passes of 0.5 s.
    EXPECT_EQ(foreverPasses, 23);
    EXPECT_TRUE(endless.Active());
    // Kill takes the target, not the tween, and returns how many tweens it ended.
    EXPECT_EQ(tweens.Kill(forever), 1);
    tweens.Update(1);
    EXPECT_EQ(foreverPasses, 23);
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    // A looping sequence runs its callbacks in every pass.
    int calls = 0;
    Sequence& s = tweens.NewSequence();
    // The callback sits at the very end of each 0.5-second pass, the place where a wrap to the
    // next pass could skip it.
    s.AppendInterval(0.5f).AppendCallback([&] { ++calls; }).SetLoops(4);
    tweens.Update(10);
    EXPECT_EQ(calls, 4);
}

TEST(Tween, PauseKillCompleteAndUnscaledTime) {
    TweenManager tweens;
    Value a, b, c;
    Tween& paused = TweenOf(tweens, a, 1, 1).SetEase(Ease::Linear);
    TweenOf(tweens, b, 1, 1).SetEase(Ease::Linear).SetUnscaled();
    int completions = 0;
    TweenOf(tweens, c, 1, 1).OnComplete([&] { ++completions; });
    // The first argument is scaled time and the second unscaled time; SetUnscaled makes a tween
    // follow the second.
    tweens.Update(0.25f, 0.25f);
    paused.Pause();
    tweens.Update(0, 0.5f);  // the game's time stands still
    EXPECT_FLOAT_EQ(a.v, 0.25f);
    EXPECT_FLOAT_EQ(b.v, 0.75f);
    EXPECT_TRUE(tweens.IsTweening(c));
    // The true argument finishes the tween inside this call: the target value is written and
    // OnComplete runs before Kill returns.
    EXPECT_EQ(tweens.Kill(c, true), 1);
    EXPECT_EQ(c.v, 1) << "kill with completion lands on the target";
    EXPECT_EQ(completions, 1);
    // The tween goes on from 0.25 with no jump for the time it spent paused.
    paused.Play();
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(a.v, 0.5f);
    tweens.KillAll();
    tweens.Update(1, 1);
    EXPECT_FLOAT_EQ(a.v, 0.5f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Timer, CallsAfterADelayAndRepeats) {
    TweenManager tweens;
    int once = 0, repeated = 0, unscaled = 0;
    tweens.DelayedCall(0.5f, [&] { ++once; });
    tweens.Every(
        1, [&] { ++repeated; }, 3);
    tweens.DelayedCall(0.5f, [&] { ++unscaled; }).SetUnscaled();
    // The two delays are equal, so the clocks alone decide: 0.4 s scaled is too short for 0.5 s,
    // while 0.6 s unscaled is enough.
    tweens.Update(0.4f, 0.6f);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(unscaled, 1);
    tweens.Update(0.2f);
    EXPECT_EQ(once, 1);
    // The repeating timer reaches 10.6 s, far past its third and last call at 3 s, so the repeat
    // count has to stop it.
    tweens.Update(10);
    EXPECT_EQ(repeated, 3) << "a long frame runs each repetition once";
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Timer, AnEndedTimersPlaceServesTheNextOneClean) {
    // Ended timers are kept and made anew for later ones: nothing of the old one may carry over.
    TweenManager tweens;
    Value owner;
    int first = 0, second = 0;
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> captured = held;
    // The address is that of the timer the whole chain returns, not of tweens.
    Ref<Tween> ended = &tweens
                            .Every(
                                0.5f, [&first, held] { first += *held; }, 2, &owner)
                            .SetUnscaled();
    // Leaves the callback's own copy as the last owner of the integer, so captured expires exactly
    // when the callback is released.
    held.reset();
    tweens.Update(1, 1);
    // One unscaled second holds both 0.5-second repetitions, each adding 7.
    EXPECT_EQ(first, 14);
    EXPECT_FALSE(ended) << "a Ref to an ended timer turns null";
    EXPECT_TRUE(captured.expired()) << "an ended timer's callback is let go when it ends";
    Tween& next = tweens.DelayedCall(0.5f, [&] { ++second; });
    EXPECT_FALSE(ended) << "a Ref to the old timer does not find the new one";
    EXPECT_FALSE(next.Unscaled());
    // A leftover unscaled flag would show here, since a full unscaled second passes but just 0.4 s
    // of scaled time.
    tweens.Update(0.4f, 1);
    EXPECT_EQ(second, 0) << "the new one has its own delay, on the scaled clock";
    tweens.Update(0.2f);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 14);
    // A leftover repeat count of 2 would give a second call in this update.
    tweens.Update(1);
    EXPECT_EQ(second, 1) << "and runs once";
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Timer, AGateSkipsCallbacksWhileClosedAndHoldsItsContextUntilTheEnd) {
    TweenManager tweens;
    auto open = std::make_shared<bool>(true);
    // A weak pointer lets the test flip the flag later without keeping it alive itself.
    std::weak_ptr<bool> context = open;
    // The gate captures nothing and gets its state as an untyped pointer, so the cast must match
    // the type of the shared context given to SetGate.
    auto gate = [](const void* flag) { return *static_cast<const bool*>(flag); };
    int calls = 0;
    tweens
        .Every(
            1, [&] { ++calls; }, 3)
        .SetGate(gate, open);
    open.reset();  // the tween keeps it
    tweens.Update(1);
    EXPECT_EQ(calls, 1);
    *context.lock() = false;
    tweens.Update(1);
    EXPECT_EQ(calls, 1) << "a closed gate skips the call";
    EXPECT_EQ(tweens.ActiveCount(), 1u) << "and the timer goes on";
    *context.lock() = true;
    tweens.Update(1);
    // The skipped repetition still counts as one of the three: calls ran at 1 s and 3 s, and the
    // timer ends here with two calls made.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(context.expired()) << "the context goes with the ended timer";
}
