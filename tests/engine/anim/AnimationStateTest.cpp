#include "engine/anim/AnimationState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "CatRig.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/world/Node.h"

using namespace engine;

namespace {

// Writes every callback of a state as "animation:kind[:event]" in the order they arrive.
struct Journal {
    std::vector<std::string> lines;

    void Listen(AnimationState& state) {
        state.listeners.start = [this](TrackEntry& e) { lines.push_back(e.Name() + ":start"); };
        state.listeners.interrupt = [this](TrackEntry& e) { lines.push_back(e.Name() + ":interrupt"); };
        state.listeners.end = [this](TrackEntry& e) { lines.push_back(e.Name() + ":end"); };
        state.listeners.complete = [this](TrackEntry& e) { lines.push_back(e.Name() + ":complete"); };
        state.listeners.event = [this](TrackEntry& e, const EventData& d) { lines.push_back(e.Name() + ":" + d.name); };
    }
    int Count(const std::string& line) const { return int(std::count(lines.begin(), lines.end(), line)); }
};

}  // namespace

TEST(AnimationState, LongFrameReportsEveryEventAndCompletionInOrder) {
    // 10 seconds of a 0.5-second loop in one frame, and the same through a time scale of 50.
    for (auto [dt, scale] : {std::pair{10.0f, 1.0f}, std::pair{0.2f, 50.0f}}) {
        AnimationState state(testing_rig::Cat());
        Journal journal;
        journal.Listen(state);
        state.SetAnimation(0, "work", true);
        state.SetTimeScale(scale);
        state.Update(dt);
        std::vector<std::string> expected = {"work:start"};
        for (int pass = 0; pass < 20; ++pass)
            for (const char* line : {"work:take", "work:chengpin", "work:put", "work:complete"})
                expected.push_back(line);
        EXPECT_EQ(journal.lines, expected) << "dt " << dt << " scale " << scale;
        EXPECT_EQ(state.Current(0)->Completions(), 20);
    }
}

TEST(AnimationState, EventPayloadAndTimeArriveWithTheEvent) {
    AnimationState state(testing_rig::Cat());
    std::vector<std::pair<float, EventData>> seen;
    state.listeners.event = [&](TrackEntry& e, const EventData& d) { seen.push_back({e.AnimationTime(), d}); };
    state.SetAnimation(0, "work", false);
    state.Update(0.3f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].second.name, "chengpin");
    EXPECT_EQ(seen[1].second.intValue, 3);
    EXPECT_FLOAT_EQ(seen[1].second.floatValue, 1.5f);
    EXPECT_EQ(seen[1].second.stringValue, "coin");
    EXPECT_FLOAT_EQ(seen[0].first, 0.1f) << "the entry stands at the event's time during its callback";
    EXPECT_FLOAT_EQ(seen[1].first, 0.28f);
}

TEST(AnimationState, ReplacingInsideACallbackDropsTheRestAndCarriesTheTime) {
    AnimationState state(testing_rig::Cat());
    Journal journal;
    journal.Listen(state);
    auto record = state.listeners.event;
    state.listeners.event = [&](TrackEntry& e, const EventData& d) {
        record(e, d);
        if (d.name == "chengpin") state.SetAnimation(0, "over", false);
    };
    state.SetAnimation(0, "work", true);
    state.Update(0.5f);  // chengpin at 0.28 switches; 0.22 s are left for "over"
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"work:start", "work:take", "work:chengpin", "work:interrupt",
                                                       "work:end", "over:start"}));
    EXPECT_NEAR(state.Current(0)->AnimationTime(), 0.22f, 1e-5f);
    state.Update(0.1f);  // "over" ends at 0.3 with its own event, then completes once
    EXPECT_EQ(journal.Count("over:done"), 1);
    EXPECT_EQ(journal.Count("over:complete"), 1);
    EXPECT_EQ(journal.Count("work:put"), 0) << "the replaced animation's later events are dropped";
    state.Update(5);
    EXPECT_EQ(journal.Count("over:complete"), 1) << "a finished non-looping entry holds and completes once";
}

TEST(AnimationState, CompleteCallbackChainsAnimationsWithinOneFrame) {
    // The production cycle: each completion picks the next animation; the frame's time runs on.
    AnimationState state(testing_rig::Cat());
    Journal journal;
    journal.Listen(state);
    auto record = state.listeners.complete;
    state.listeners.complete = [&](TrackEntry& e) {
        record(e);
        state.SetAnimation(0, e.Name() == "work" ? "over" : "work", false);
    };
    state.SetAnimation(0, "work", false);
    state.Update(1.6f);  // work 0.5, over 0.3, work 0.5, over 0.3: exactly two cycles
    EXPECT_EQ(journal.Count("work:complete"), 2);
    EXPECT_EQ(journal.Count("over:complete"), 2);
    EXPECT_EQ(journal.Count("work:put"), 2);
    EXPECT_EQ(journal.Count("work:take"), 2);
    EXPECT_EQ(state.Current(0)->Name(), "work");
    EXPECT_NEAR(state.Current(0)->AnimationTime(), 0, 1e-5f);
}

TEST(AnimationState, QueueWaitsForThePassEndAndItsDelay) {
    AnimationState state(testing_rig::Cat());
    Journal journal;
    journal.Listen(state);
    state.SetAnimation(0, "work", true);
    state.AddAnimation(0, "over", false, 0.25f);
    state.Update(0.7f);  // work loops once (0.5) and plays 0.2 more: the delay is not over
    EXPECT_EQ(state.Current(0)->Name(), "work");
    state.Update(0.1f);  // 0.25 after the pass end "over" takes the track with 0.05 played
    EXPECT_EQ(state.Current(0)->Name(), "over");
    EXPECT_NEAR(state.Current(0)->AnimationTime(), 0.05f, 1e-5f);
    std::vector<std::string> tail(journal.lines.end() - 3, journal.lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"work:interrupt", "work:end", "over:start"}));
    EXPECT_EQ(journal.Count("work:take"), 2) << "the second pass had reached 0.1 before the switch";

    state.ClearTrack(0);
    EXPECT_EQ(journal.lines.back(), "over:end");
    EXPECT_EQ(state.Current(0), nullptr);
    EXPECT_EQ(state.SetAnimation(0, "missing", true), nullptr);
}

TEST(AnimationState, StartingAtAPhaseSkipsTheEventsBeforeIt) {
    AnimationState state(testing_rig::Cat());
    Journal journal;
    journal.Listen(state);
    state.SetAnimation(0, "work", true)->SetAnimationTime(0.28f);
    state.Update(0.35f);  // to 0.63: chengpin at 0.28 is due, take at 0.1 is not
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"work:start", "work:chengpin", "work:put", "work:complete", "work:take"}));
}

TEST(AnimationState, TimeScalesOfStateAndEntryMultiply) {
    AnimationState state(testing_rig::Cat());
    TrackEntry* entry = state.SetAnimation(0, "work", true);
    entry->SetTimeScale(2);
    state.SetTimeScale(1.5f);
    state.Update(0.5f);
    EXPECT_EQ(entry->Completions(), 3) << "0.5 s at 3x is three passes";
    state.SetTimeScale(0);
    state.Update(10);
    EXPECT_EQ(entry->Completions(), 3) << "a time scale of 0 stops time and events";
    EXPECT_FLOAT_EQ(state.Duration("work"), 0.5f);
    EXPECT_FLOAT_EQ(state.Duration("blink"), 0.2f) << "without a duration the last key ends the animation";
}

// Frames that reach no event and no pass end take a short way. Whatever changes between two such
// frames counts from the next one: each change below comes after three frames of "work" (at 0.15,
// "take" reported), and the next frame of 0.05 s must report what the change brings into it.
TEST(AnimationState, ChangesBetweenQuietFramesCountFromTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(AnimationState&, TrackEntry&)> change;
        std::vector<std::string> next;  // the callbacks of the next frame
        const char* playing;
        float time;  // where the track's entry stands after it
    };
    const Case cases[] = {
        {"the entry's rate",
         [](AnimationState&, TrackEntry& e) { e.SetTimeScale(4); },
         {"work:chengpin"},
         "work",
         0.35f},
        {"the state's rate",
         [](AnimationState& s, TrackEntry&) { s.SetTimeScale(4); },
         {"work:chengpin"},
         "work",
         0.35f},
        {"held still", [](AnimationState&, TrackEntry& e) { e.SetTimeScale(0); }, {}, "work", 0.15f},
        {"a jump in time",
         [](AnimationState&, TrackEntry& e) { e.SetAnimationTime(0.48f); },
         {"work:complete"},
         "work",
         0.03f},
        {"queued after a held pass",
         [](AnimationState& s, TrackEntry&) {
             s.SetAnimation(0, "over", false);
             for (int i = 0; i < 8; ++i) s.Update(0.05f);  // 0.3 s: "over" completes and holds its last frame
             s.AddAnimation(0, "work", true, 0.02f);
         },
         {"over:interrupt", "over:end", "work:start"},
         "work",
         0.03f},
        {"nothing", [](AnimationState&, TrackEntry&) {}, {}, "work", 0.2f},
    };
    for (const Case& c : cases) {
        AnimationState state(testing_rig::Cat());
        Journal journal;
        journal.Listen(state);
        TrackEntry* entry = state.SetAnimation(0, "work", true);
        for (int i = 0; i < 3; ++i) state.Update(0.05f);
        ASSERT_EQ(journal.lines, (std::vector<std::string>{"work:start", "work:take"})) << c.what;
        c.change(state, *entry);
        journal.lines.clear();
        state.Update(0.05f);
        EXPECT_EQ(journal.lines, c.next) << c.what;
        ASSERT_NE(state.Current(0), nullptr) << c.what;
        EXPECT_EQ(state.Current(0)->Name(), c.playing) << c.what;
        EXPECT_NEAR(state.Current(0)->AnimationTime(), c.time, 1e-4f) << c.what;
    }
}

// Quiet frames may reach the clocks later than they happen; read at any moment, the clocks must
// stand exactly where adding each frame in turn puts them, for frames of one length and of lengths
// that change from frame to frame, and reading must not count a frame twice.
TEST(AnimationState, QuietFramesMoveTheClocksExactlyAsFrameByFrame) {
    const float blinkRate = 0.37f;  // 23 frames of at most 4 ms stay short of blink's event at 0.135 s
    for (int frames : {1, 2, 5, 9, 16, 23}) {
        AnimationState state(testing_rig::Cat());
        TrackEntry* idle = state.SetAnimation(0, "idle", true);
        TrackEntry* blink = state.SetAnimation(1, "blink", true);
        blink->SetTimeScale(blinkRate);
        double idleTime = 0, blinkTime = 0;
        for (int i = 0; i < frames; ++i) {
            // A stretch of one length, then lengths that take turns.
            const float dt = i < frames / 2 ? 0.004f : (i % 3 == 0 ? 0.001f : 0.003f);
            state.Update(dt);
            idleTime += double(dt);
            blinkTime += double(dt) * double(blinkRate);
            if (i == frames / 2) {
                EXPECT_EQ(idle->TrackTime(), idleTime) << frames << " frames, read at " << i;
                EXPECT_EQ(blink->TrackTime(), blinkTime) << frames << " frames, read at " << i;
            }
        }
        EXPECT_EQ(idle->TrackTime(), idleTime) << frames << " frames";
        EXPECT_EQ(blink->TrackTime(), blinkTime) << frames << " frames";
        EXPECT_EQ(blink->AnimationTime(), float(blinkTime)) << frames << " frames";
    }
}

TEST(AnimationState, TracksReportInTimeOrderAcrossEachOther) {
    AnimationState state(testing_rig::Cat());
    Journal journal;
    journal.Listen(state);
    state.SetAnimation(0, "work", true);                       // take 0.1, chengpin 0.28, put 0.4
    state.SetAnimation(1, "blink", true)->SetTimeScale(0.5f);  // blink at 0.1, completes at 0.4
    journal.lines.clear();
    state.Update(0.45f);
    // blink's event and take both lie at 0.1: ties go by track; completion at 0.4 follows put's event.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"work:take", "blink:blink", "work:chengpin", "work:put", "blink:complete"}));
}

// The acceptance test of exactness: a machine-like cycle driven by callbacks gives the same events
// in the same order at 5 and at 240 frames a second, drawn or not.
TEST(AnimationState, SameEventsAtAnyFrameRateDrawnOrNot) {
    auto run = [](int fps, bool draw) {
        auto data = testing_rig::Cat();
        SkeletonRenderer renderer(data, [](std::string_view) { return nullptr; });
        AnimationState& state = renderer.State();
        Journal journal;
        journal.Listen(state);
        int goods = 3, coins = 0;
        auto record = state.listeners.event;
        state.listeners.event = [&](TrackEntry& e, const EventData& d) {
            record(e, d);
            if (d.name == "take") --goods;
            if (d.name == "chengpin") coins += d.intValue;
        };
        auto completed = state.listeners.complete;
        state.listeners.complete = [&](TrackEntry& e) {
            completed(e);
            if (e.Name() == "idle" && goods > 0)
                state.SetAnimation(0, "work", false);
            else if (e.Name() == "work")
                state.SetAnimation(0, "over", false);
            else if (e.Name() == "over")
                state.SetAnimation(0, goods > 0 ? "work" : "idle", goods == 0);
        };
        state.SetAnimation(0, "idle", true);
        state.SetAnimation(1, "blink", true)->SetTimeScale(0.37f);
        renderer.SetTimeScale(1.25f);
        DrawList list;
        // 7.4 seconds: no event or pass end lies within a millisecond of the end.
        int frames = 37 * fps / 5;
        for (int i = 0; i < frames; ++i) {
            renderer.Advance(1.0f / float(fps));
            if (draw) renderer.EmitAt(list, Affine{}, Color{});
            if ((i + 1) * 5 == 18 * fps) goods += 2;  // goods arrive after 3.6 s at either rate
        }
        journal.lines.push_back("coins " + std::to_string(coins));
        return journal.lines;
    };
    auto reference = run(5, false);
    EXPECT_GT(reference.size(), 40u);
    auto fast = run(240, false);
    for (std::size_t i = 0; i < std::min(fast.size(), reference.size()); ++i)
        if (fast[i] != reference[i]) {
            ADD_FAILURE() << "first difference at " << i << ": " << fast[i] << " vs " << reference[i];
            break;
        }
    EXPECT_EQ(fast, reference);
    EXPECT_EQ(run(240, true), reference);
    EXPECT_EQ(run(5, true), reference);
}

namespace {

// A skeleton that never leaves the walk, to hold the ones that sleep to.
struct Wakeful : SkeletonRenderer {
    using SkeletonRenderer::SkeletonRenderer;
    void Update(float dt) override { Advance(dt); }
};

// Cats that work through callbacks, walked in a tree, with something in the middle of the walk
// and between frames that reads and changes them at random; all of it written down.
template <class Cat>
std::vector<std::string> Herd(int& mostAsleep) {
    auto data = testing_rig::Cat();
    Node root("root");
    std::vector<SkeletonRenderer*> cats;
    std::vector<std::string> journal;
    int frame = 0;
    std::mt19937 random(5);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    auto bits = [](double v) { return std::to_string(std::bit_cast<std::uint64_t>(v)); };
    struct Poke : Component {
        std::function<void()> act;
        void Update(float) override { act(); }
    };
    auto add = [&](Node& under) {
        auto& cat = under.AddChild("cat").Add<Cat>(data, [](std::string_view) { return nullptr; });
        const int id = int(cats.size());
        cats.push_back(&cat);
        AnimationState& state = cat.State();
        state.listeners.event = [&, id](TrackEntry& e, const EventData& d) {
            journal.push_back(std::to_string(frame) + " " + std::to_string(id) + " " + e.Name() + ":" + d.name);
        };
        state.listeners.complete = [&, id](TrackEntry& e) {
            journal.push_back(std::to_string(frame) + " " + std::to_string(id) + " " + e.Name() + ":complete");
            if (e.Name() == "work")
                state.SetAnimation(0, "over", false);
            else if (e.Name() == "over")
                state.SetAnimation(0, "idle", true);
            else if (e.Name() == "idle" && e.Completions() % 2 == 0)
                state.SetAnimation(0, "work", false);
        };
        state.SetAnimation(0, "idle", true)->SetAnimationTime(0.1f * float(id));
        if (id % 3 == 0) state.SetAnimation(1, "blink", true)->SetTimeScale(0.05f);
    };
    Node& first = root.AddChild("first");
    for (int i = 0; i < 4; ++i) add(first);
    auto& poke = root.AddChild("middle").Add<Poke>();
    Node& second = root.AddChild("second");
    for (int i = 0; i < 4; ++i) add(second);
    DrawList list;
    auto meddle = [&](const char* where) {
        SkeletonRenderer& cat = *cats[std::size_t(pick(int(cats.size())))];
        const std::string line = std::to_string(frame) + " " + where + " ";
        switch (pick(8)) {
            case 0:
                journal.push_back(line + bits(cat.State().Current(0)->TrackTime()));
                break;
            case 1:
                cat.SetTimeScale(float(pick(3)) * 0.75f);
                break;
            case 2:
                cat.State().SetTimeScale(float(pick(3)) * 0.5f);
                break;
            case 3:
                cat.State().SetAnimation(0, "work", false);
                break;
            case 4:
                cat.State().Current(0)->SetTimeScale(float(1 + pick(2)));
                break;
            case 5:
                cat.EmitAt(list, Affine{}, Color{});
                break;
            default:
                break;  // most frames leave the cats alone
        }
    };
    poke.act = [&] {
        if (pick(6) == 0) meddle("walk");
    };
    for (; frame < 1500; ++frame) {
        root.UpdateTree(frame % 200 < 150 ? 1.0f / 60 : 1.0f / 30);
        mostAsleep = std::max(mostAsleep, root.SleepersInTree());
        if (pick(5) == 0) meddle("between");
    }
    for (SkeletonRenderer* cat : cats)
        for (int track : {0, 1})
            if (TrackEntry* e = cat->State().Current(track))
                journal.push_back("end " + e->Name() + " " + bits(e->TrackTime()) + " " + bits(e->AnimationTime()));
    return journal;
}

}  // namespace

// Skeletons that sleep out of the walk while nothing happens on their tracks report every event and
// pass end at the same frame, in the same order, as skeletons updated every frame, and their clocks
// read the same to the last bit, however they are read, drawn or changed meanwhile.
TEST(AnimationState, SleepingSkeletonsKeepTheFramesOfWakefulOnes) {
    int asleep = 0, never = 0;
    const auto reference = Herd<Wakeful>(never);
    const auto sleeping = Herd<SkeletonRenderer>(asleep);
    EXPECT_EQ(never, 0);
    EXPECT_GE(asleep, 4) << "the test needs skeletons that sleep";
    EXPECT_GT(reference.size(), 300u);
    for (std::size_t i = 0; i < std::min(reference.size(), sleeping.size()); ++i)
        if (reference[i] != sleeping[i]) {
            ADD_FAILURE() << "first difference at " << i << ": " << sleeping[i] << " vs " << reference[i];
            break;
        }
    EXPECT_EQ(sleeping, reference);
}

TEST(AnimationState, AThrowingListenerLosesNoLaterEvents) {
    AnimationState state(testing_rig::Cat());
    std::vector<std::string> seen;
    state.listeners.event = [&](TrackEntry&, const EventData& d) {
        seen.push_back(d.name);
        if (d.name == "take") throw std::runtime_error("handler fault");
    };
    state.SetAnimation(0, "work", false);
    state.Update(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"take", "chengpin", "put"}));

    // A listener that removes itself, as a hidden machine does, finishes its call safely.
    std::string note = "completed";
    state.listeners.complete = [&state, &seen, note](TrackEntry&) {
        state.listeners = {};
        seen.push_back(note);
    };
    state.SetAnimation(0, "over", false);
    state.Update(1);
    EXPECT_EQ(seen.back(), "completed");
}

TEST(AnimationState, PassBoundariesAndEntryListeners) {
    auto load = SkeletonData::Parse(R"(<skeleton><bone name="root"/>
        <animation name="beat" duration="1"><event time="0" name="first"/><event time="1" name="last"/></animation>
        <animation name="rest" duration="0.5"/></skeleton>)",
                                    "beat.xml");
    ASSERT_TRUE(load.data) << load.error;
    AnimationState state(load.data);
    Journal journal;
    journal.Listen(state);
    TrackEntry* beat = state.SetAnimation(0, "beat", true);
    std::vector<std::string> own;
    beat->listeners.event = [&](TrackEntry&, const EventData& d) { own.push_back(d.name); };
    state.Update(2);
    // The end of a pass reports its last event, then the completion, then the next pass's first event.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"beat:start", "beat:first", "beat:last", "beat:complete",
                                                       "beat:first", "beat:last", "beat:complete", "beat:first"}));
    EXPECT_EQ(own, (std::vector<std::string>{"first", "last", "first", "last", "first"}))
        << "an entry's own listener hears its events too";

    // Queued on an empty track with a delay, an animation starts once the delay has passed.
    TrackEntry* rest = state.AddAnimation(1, "rest", false, 0.3f);
    ASSERT_TRUE(rest);
    state.Update(0.2f);
    EXPECT_EQ(state.Current(1), nullptr);
    state.Update(0.2f);
    ASSERT_EQ(state.Current(1), rest);
    EXPECT_NEAR(rest->AnimationTime(), 0.1f, 1e-6);
    Ref<TrackEntry> kept(rest);
    state.SetAnimation(1, "beat", false);
    state.Update(0);
    EXPECT_FALSE(kept) << "a replaced entry is freed at the next update";
}
