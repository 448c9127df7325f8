// The monkey's error check: an error the game logs fails the run at that move, except one that the
// game logs as no fault, such as the one for an ad closed before its reward.
#include <gtest/gtest.h>

#include <string>

#include "Monkey.h"
#include "StillHand.h"
#include "engine/core/Log.h"
#include "engine/core/LogFaults.h"

namespace {

// A main screen with only its build button, where time passes at each wait and, from `step` on, each
// wait logs an error; with `closing` each such error is the game's note on an ad closed early.
class LoggingHand : public drive::test::StillHand {
public:
    LoggingHand(int step, bool closing) : step_(step), closing_(closing) { tapsLand = false; }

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
    void Wait(double s) override {
        seconds += s;
        if (++waits_ < step_) return;
        if (closing_) {
            engine::Log::NotAFault choice;
            engine::Log::Error("an ad paid nothing");
        } else {
            engine::Log::Error("a fault");
        }
    }
    void Away(double s) override { Wait(s); }

private:
    int step_, waits_ = 0;
    bool closing_;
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
