#include "CounterWatch.h"

#include <gtest/gtest.h>

using drive::CounterWatch;
using drive::ReadCountdown;
using drive::Screen;
using drive::SeenWidget;

TEST(DriverCounterWatch, ReadsTheCountdownsTheScreensWrite) {
    struct Case {
        const char* text;
        double seconds, unit;
    };
    for (const Case& c :
         {Case{"01:02:03", 3723, 1}, Case{"Ends in 00:00:09", 9, 1}, Case{"02:03", 123, 60}, Case{"1d 2h", 93600, 3600},
          Case{"5m 3s", 303, 1}, Case{"1h 0m", 3600, 60}, Case{"59S", 59, 1}, Case{"1H:5M", 3900, 60},
          Case{"2D:0H", 172800, 3600}, Case{"5M : 3S", 303, 1}, Case{"5分:3秒", 303, 1}, Case{"1小时:5分", 3900, 60},
          Case{"3秒", 3, 1}, Case{"2天 4时", 187200, 3600}}) {
        auto reading = ReadCountdown(c.text);
        ASSERT_TRUE(reading) << c.text;
        EXPECT_EQ(reading->seconds, c.seconds) << c.text;
        EXPECT_EQ(reading->unit, c.unit) << c.text;
    }
    // Amounts are written with the same letters, one number each; words go on after a letter.
    for (const char* text : {"", "Build", "5m", "3s", "4M", "1.2a", "2.5m", "150.0a", "x5", "Lv.10", "12 mins",
                             "5 seconds", "1s2", "每5秒捕一条", "Every 5m 3s"})
        EXPECT_FALSE(ReadCountdown(text)) << text;
}

namespace {

SeenWidget CounterWatchText(const std::string& path, const std::string& text) {
    SeenWidget w;
    w.path = path;
    w.name = path.substr(path.rfind('/') + 1);
    w.kind = "Text";
    w.text = text;
    w.form = Screen::FormOf(path);
    return w;
}

Screen Showing(std::vector<SeenWidget> widgets) {
    Screen screen;
    screen.widgets = std::move(widgets);
    return screen;
}

constexpr const char* kMainTimer = "UI/UIMainForm(Clone)/offer/time";
constexpr const char* kPopupTimer = "UI/Group - Popup/UIShopForm(Clone)/card/coolTime";

}  // namespace

TEST(DriverCounterWatch, FindsACountdownThatStopsAfterTicking) {
    CounterWatch watch;
    EXPECT_EQ(watch.See(Showing({CounterWatchText(kMainTimer, "00:00:30")}), 0), "");
    EXPECT_EQ(watch.See(Showing({CounterWatchText(kMainTimer, "00:00:29")}), 1), "");
    EXPECT_EQ(watch.See(Showing({CounterWatchText(kMainTimer, "00:00:29")}), 3.5), "");
    std::string frozen = watch.See(Showing({CounterWatchText(kMainTimer, "00:00:29")}), 4.5);
    EXPECT_NE(frozen.find("the countdown UI/UIMainForm(Clone)/offer/time stays at \"00:00:29\""), std::string::npos)
        << frozen;
}

TEST(DriverCounterWatch, LeavesAloneWhatMayRightlyStandStill) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::vector<SeenWidget>, double>> looks;
    };
    const Case cases[] = {
        // A duration that never ticked is a label, such as the time a player was away.
        {"a label", {{{CounterWatchText(kMainTimer, "1h 5m")}, 0}, {{CounterWatchText(kMainTimer, "1h 5m")}, 500}}},
        // A duration that jumps is no countdown ticking, such as a cycle an upgrade made shorter.
        {"a shorter cycle",
         {{{CounterWatchText(kMainTimer, "1m 30s")}, 0},
          {{CounterWatchText(kMainTimer, "1m 20s")}, 1},
          {{CounterWatchText(kMainTimer, "1m 20s")}, 20}}},
        // At its end a countdown may stop.
        {"an ended countdown",
         {{{CounterWatchText(kMainTimer, "00:00:02")}, 0},
          {{CounterWatchText(kMainTimer, "00:00:01")}, 1},
          {{CounterWatchText(kMainTimer, "00:00:01")}, 9}}},
        // Minutes are allowed two minutes and a second.
        {"a countdown of minutes",
         {{{CounterWatchText(kMainTimer, "1h 5m")}, 0},
          {{CounterWatchText(kMainTimer, "1h 4m")}, 60},
          {{CounterWatchText(kMainTimer, "1h 4m")}, 180}}},
        // What hides and shows again is learned anew.
        {"a countdown shown again",
         {{{CounterWatchText(kMainTimer, "00:00:30")}, 0},
          {{CounterWatchText(kMainTimer, "00:00:29")}, 1},
          {{}, 2},
          {{CounterWatchText(kMainTimer, "00:00:29")}, 9}}},
        // The main screen's countdowns under a screen in front are not watched.
        {"a countdown under a screen",
         {{{CounterWatchText(kMainTimer, "00:00:30")}, 0},
          {{CounterWatchText(kMainTimer, "00:00:29")}, 1},
          {{CounterWatchText(kMainTimer, "00:00:29"), CounterWatchText(kPopupTimer, "Free")}, 9}}},
    };
    for (const Case& c : cases) {
        CounterWatch watch;
        for (const auto& [widgets, seconds] : c.looks) EXPECT_EQ(watch.See(Showing(widgets), seconds), "") << c.what;
    }
    // The same under a screen in front of the main one is watched there.
    CounterWatch watch;
    watch.See(Showing({CounterWatchText(kMainTimer, "1:00"), CounterWatchText(kPopupTimer, "5m 3s")}), 0);
    watch.See(Showing({CounterWatchText(kMainTimer, "1:00"), CounterWatchText(kPopupTimer, "5m 2s")}), 1);
    EXPECT_NE(watch.See(Showing({CounterWatchText(kMainTimer, "1:00"), CounterWatchText(kPopupTimer, "5m 2s")}), 5),
              "");
}
