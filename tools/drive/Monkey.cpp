#include "Monkey.h"

#include <fmt/format.h>

#include "Moves.h"
#include "RecordChecks.h"
#include "TutorialFollower.h"
#include "engine/core/Log.h"

namespace drive {
namespace {

constexpr const char* kDock[] = {"build_btn", "manager_btn",  "order_btn",      "task_btn",     "stage_btn",
                                 "shop_btn",  "settings_btn", "piggy_bank_btn", "star_pass_btn"};

char crashNote[512] = "";

// Rounds of closing screens and, where the tutorial holds the screen, doing what it asks.
constexpr int kHomeRounds = 4;
// The longest a step's delay runs before its pointer shows; the blocker goes within five seconds.
constexpr double kPointerDueAtMost = 6;

}  // namespace

bool Monkey::GoHomeAsPlayer(int taps, std::string* stuck) {
    // While the tutorial points at something it covers every other button, so the close buttons do
    // not take taps: the player's way home is then to do what it asks until it lets go. That comes
    // first, as a pointer over a screen's close button leaves nothing else to tap until its skip
    // shows, and the skip ends the step that would have closed the screen.
    for (int round = 0; round < kHomeRounds; ++round) {
        // A step that has just begun shows the blocker while its delay runs, before its pointer.
        for (double waited = 0; waited < kPointerDueAtMost; waited += 0.5) {
            Screen screen = hand_.Look();
            if (WhereTutorialPoints(screen) || !screen.Find("mask_img", "UIGuideMask")) break;
            hand_.Wait(0.5);
        }
        for (int follows = 0; follows < taps; ++follows) {
            Screen screen = hand_.Look();
            if (AtMain(screen)) return true;
            if (!FollowTutorial(hand_, screen)) break;
            hand_.Wait(1);
        }
        if (GoHome(hand_, taps, stuck)) return true;
        if (!WhereTutorialPoints(hand_.Look())) return false;
    }
    return GoHome(hand_, taps, stuck);
}

const char* Monkey::CrashNote() {
    return crashNote;
}

void Monkey::Say(std::string move) {
    move_ = std::move(move);
    auto written =
        fmt::format_to_n(crashNote, sizeof crashNote - 1, "monkey seed {}, step {} ({})", seed_, step_, move_);
    *written.out = '\0';
}

std::string Monkey::Run(int count) {
    errors_ = engine::Log::ErrorCount();
    for (step_ = 1; step_ <= count; ++step_) {
        Move();
        if (std::string breach = Check(); !breach.empty()) {
            crashNote[0] = '\0';
            return fmt::format("monkey seed {}, step {} ({}): {}", seed_, step_, move_, breach);
        }
        if (step_ % kReportEvery == 0 && step_ < count)
            fmt::print(stderr, "monkey seed {}: {} moves, {:.0f} s of play\n", seed_, step_, hand_.Seconds());
    }
    step_ = count;
    move_ = "going back to the main screen at the end";
    Say(move_);
    std::string stuck;
    bool home = GoHomeAsPlayer(10, &stuck);
    crashNote[0] = '\0';
    if (!home)
        return fmt::format("monkey seed {}, after step {}: no way back to the main screen from {}", seed_, count,
                           stuck);
    return {};
}

void Monkey::Move() {
    if (hand_.Quit()) {
        Say("restart after the game quit");
        seen_.reset();
        counters_.Forget();
        hand_.Away(Between(1, 600));
        return;
    }
    Screen screen = seen_ ? std::move(*seen_) : hand_.Look();
    seen_.reset();
    const int roll = Below(100);
    if (roll < 35) {
        std::vector<const SeenWidget*> live;
        for (const SeenWidget& w : screen.widgets)
            if (w.live) live.push_back(&w);
        if (!live.empty()) {
            const SeenWidget& w = *live[std::size_t(Below(int(live.size())))];
            Say("tap " + w.name + " of " + w.form);
            hand_.Tap(w);
            return;
        }
    }
    if (roll < 50) {
        engine::Vec2 p = AnyPoint();
        Say(fmt::format("tap {:.0f} {:.0f}", p.x, p.y));
        hand_.TapAt(p);
    } else if (roll < 60) {
        std::vector<const SeenObject*> inView;
        for (const SeenObject& o : screen.objects)
            if (o.inView) inView.push_back(&o);
        if (inView.empty()) return;
        const SeenObject& o = *inView[std::size_t(Below(int(inView.size())))];
        Say("tap the scene's " + o.name);
        hand_.Tap(o);
    } else if (roll < 70) {
        engine::Vec2 a = AnyPoint();
        engine::Vec2 b = a + engine::Vec2{float(Between(-600, 600)), float(Between(-600, 600))};
        Say(fmt::format("drag {:.0f} {:.0f} {:.0f} {:.0f}", a.x, a.y, b.x, b.y));
        hand_.Drag(a, b);
    } else if (roll < 75) {
        float notches = float(Below(7) - 3);
        Say(fmt::format("wheel {}", notches));
        hand_.Wheel(notches);
    } else if (roll < 80) {
        Say("back key");
        hand_.Key("Escape");
    } else if (roll < 88) {
        const char* name = kDock[Below(int(std::size(kDock)))];
        Say(std::string("open ") + name);
        if (const SeenWidget* w = screen.FindLive(name, "UIMainForm")) hand_.Tap(*w);
    } else if (roll < 99) {
        double seconds = Between(0.1, 4);
        Say(fmt::format("wait {:.1f}", seconds));
        hand_.Wait(seconds);
    } else {
        double seconds = Between(1, 3 * 3600);
        Say(fmt::format("away {:.0f}", seconds));
        counters_.Forget();
        hand_.Away(seconds);
    }
}

std::string Monkey::Check() {
    hand_.Wait(0.1);
    if (step_ % kDrawEvery == 0) hand_.Draw();
    if (std::uint64_t errors = engine::Log::ErrorCount(); errors > errors_) {
        std::uint64_t logged = errors - errors_;
        errors_ = errors;
        return fmt::format("the game logged {} error(s)", logged);
    }
    if (const Varnok::UserData* record = hand_.Record()) {
        std::vector<std::string> breaches = RecordBreaches(*record);
        if (!breaches.empty()) return breaches.front();
    }
    Screen screen = hand_.Look();
    if (std::string frozen = counters_.See(screen, hand_.Seconds()); !frozen.empty()) return frozen;
    if (AtMain(screen)) {
        awayFromMain_ = 0;
        seen_ = std::move(screen);
    } else if (++awayFromMain_ >= kStepsAway) {
        std::string stuck;
        if (!GoHomeAsPlayer(10, &stuck)) return "no way back to the main screen from " + stuck;
        awayFromMain_ = 0;
    } else {
        seen_ = std::move(screen);
    }
    return {};
}

}  // namespace drive
