// The monkey's error check: an error the game logs fails the run at that move, except the one it
// logs a moment after an ad was closed before its reward.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Monkey.h"
#include "engine/core/Log.h"

namespace {

// A main screen with only its build button, where time passes at each wait and, from `step` on, each
// wait logs an error; with `closing` each such error follows an ad closed early one wait before.
class LoggingHand : public drive::Hand {
public:
    LoggingHand(int step, bool closing) : step_(step), closing_(closing) {}

    drive::Screen Look() override {
        drive::Screen screen;
        drive::SeenWidget build;
        build.name = "build_btn";
        build.kind = "Button";
        build.form = "UIMainForm";
        build.rect = {20, 20, 120, 120};
        build.live = true;
        screen.widgets.push_back(build);
        return screen;
    }
    bool Tap(const drive::SeenWidget&) override { return false; }
    bool Tap(const drive::SeenObject&) override { return false; }
    void TapAt(engine::Vec2) override {}
    void Drag(engine::Vec2, engine::Vec2) override {}
    void Wheel(float) override {}
    void Key(const std::string&) override {}
    void Wait(double seconds) override {
        seconds_ += seconds;
        if (++waits_ < step_) return;
        if (closedBefore_) engine::Log::Error("an ad paid nothing");
        closedBefore_ = closing_;
        closed_ += closing_ ? 1 : 0;
        if (!closing_) engine::Log::Error("a fault");
    }
    void Away(double seconds) override { Wait(seconds); }
    bool Quit() const override { return false; }
    double Seconds() const override { return seconds_; }
    const Varnok::UserData* Record() const override { return nullptr; }
    int TakeAdsClosedEarly() override { return std::exchange(closed_, 0); }

private:
    int step_, waits_ = 0, closed_ = 0;
    bool closing_, closedBefore_ = false;
    double seconds_ = 0;
};

TEST(MonkeyTest, AnErrorFailsTheRunButNotOneForAnAdClosedEarly) {
    struct Case {
        bool closing;
        bool fails;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        LoggingHand hand(40, c.closing);
        drive::Monkey monkey(hand, 5);
        const std::string breach = monkey.Run(200);
        EXPECT_EQ(breach.find("error") != std::string::npos, c.fails) << c.closing << ": " << breach;
    }
}

}  // namespace
