/*
 * Tests how the driver reads a screen and picks its moves, with no game running. Widgets are built
 * by hand, with name and form cut from the path, and put into a Screen; lookups, amounts and JSON
 * are checked on that. WayBack and QuietSpot then choose a tap from such a Screen, while GoHome
 * plays against a small fake game that answers its looks, taps and waits.
 */
#include "Screen.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Moves.h"
#include "StillHand.h"
#include "engine/world/Node.h"

using drive::Screen;
using drive::SeenWidget;
using drive::ShownAmount;

TEST(DriverScreen, ReadsAmountsAsTheScreensWriteThem) {
    struct Case {
        const char* text;
        double value;
    };
    // Lower-case suffixes count in powers of a thousand, like spreadsheet columns: a is 1e3, b is
    // 1e6, z is the 26th and so 1e78, aa the 27th and so 1e81. For "2ba" the place is 2 * 26 + 1 =
    // 53, which gives 2 * 1e159. Capital K and M are the usual thousand and million.
    for (const Case& c :
         {Case{"0", 0}, Case{"999", 999}, Case{"1.2a", 1200}, Case{"150.0a", 150000}, Case{"2.4b", 2.4e6},
          Case{"3z", 3e78}, Case{"1aa", 1e81}, Case{"2ba", 2 * 1e159}, Case{"1.23K", 1230}, Case{"4M", 4e6}}) {
        // The tolerance grows with the value, as a fixed one would mean nothing at 1e159; for "0"
        // it is zero, so that result must be exact.
        EXPECT_NEAR(ShownAmount(c.text), c.value, c.value * 1e-9) << c.text;
    }
    // A negative result means "not an amount". The whole text has to fit, so a number with
    // something before or after it is refused, and so is a capital A, although K and M are read.
    for (const char* text : {"", "Build", "x5", "12%", "1.2A", "5/m", "Lv.10"}) EXPECT_LT(ShownAmount(text), 0) << text;
}

TEST(DriverScreen, FindsWidgetsByNameOrPathEndWithinAScreen) {
    engine::Node root("root");
    Screen screen;
    // The checks below compare pointers into screen.widgets. Add every widget before the first
    // Find, since a later push_back may move them.
    auto add = [&](const char* path, bool live) {
        SeenWidget w;
        w.node = &root;
        w.path = path;
        w.name = w.path.substr(w.path.rfind('/') + 1);
        w.form = Screen::FormOf(w.path);
        w.live = live;
        screen.widgets.push_back(w);
    };
    add("UI/Group - Main/UIMainForm(Clone)/dock/build_btn", false);
    add("UI/Group - Popup/UICarInfoForm(Clone)/panel/close_Btn", true);
    add("UI/Group - Popup/UICarInfoForm(Clone)/panel/row/buy_Btn", false);
    add("UI/Group - Popup/UICarInfoForm(Clone)/panel/row/buy_Btn", true);

    EXPECT_EQ(screen.widgets[0].form, "UIMainForm");
    // A form is listed once, in the order first met, though three widgets belong to the second.
    // The first counts too, although its one widget is not live.
    EXPECT_EQ(screen.Forms(), (std::vector<std::string>{"UIMainForm", "UICarInfoForm"}));
    EXPECT_TRUE(screen.Shows("UICarInfoForm"));
    EXPECT_FALSE(screen.Shows("UIStageForm"));
    EXPECT_EQ(screen.Find("panel/close_Btn"), &screen.widgets[1]);
    EXPECT_EQ(screen.Find("nel/close_Btn"), nullptr);  // a path end starts at a '/'
    // The widget exists, but under UIMainForm, so the form filter leaves it out.
    EXPECT_EQ(screen.Find("build_btn", "UICarInfoForm"), nullptr);
    EXPECT_EQ(screen.FindAll("buy_Btn").size(), 2u);
    // Two widgets share this path; the dead one comes first and has to be skipped.
    EXPECT_EQ(screen.FindLive("buy_Btn"), &screen.widgets[3]);
    EXPECT_EQ(Screen::FormOf("World/Stage1"), "");
}

TEST(DriverScreen, WritesEveryTextAsOneLineOfValidJson) {
    struct Case {
        const char* text;
        const char* read;  // what a JSON reader gets back
    };
    // Line breaks, quotes and non-ASCII text come back unchanged. Bytes that are not valid UTF-8
    // come back as U+FFFD (ef bf bd): the two leading bytes of a three-byte character as a single
    // one, the stray ff as another.
    const Case cases[] = {
        {"Next claim\n22h 59m", "Next claim\n22h 59m"},
        {"下次领取\r\n22小时 59分", "下次领取\r\n22小时 59分"},
        {"say \"hi\"\t\\ back", "say \"hi\"\t\\ back"},
        {"cut \xe4\xb8", "cut \xef\xbf\xbd"},  // a character broken off at its end
        {"\xff\nbad", "\xef\xbf\xbd\nbad"},
    };
    std::vector<SeenWidget> widgets;
    for (const Case& c : cases) {
        SeenWidget w;
        w.path = "UI/form/label";
        w.kind = "Text";
        w.rect = {1, 2, 3, 4};
        w.text = c.text;
        widgets.push_back(w);
        const std::string line = drive::TextJson(c.text);
        // A raw line break would split the value over two lines of output, so it has to be
        // escaped.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_EQ(nlohmann::json::parse(line).get<std::string>(), c.read) << line;
    }
    const std::string tree = drive::WidgetsJson(widgets);
    EXPECT_EQ(tree.find('\n'), std::string::npos);
    const nlohmann::json read = nlohmann::json::parse(tree);
    ASSERT_EQ(read.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(read[i]["text"], cases[i].read) << i;
    EXPECT_EQ(read[0]["rect"], nlohmann::json::array({1, 2, 3, 4}));
    EXPECT_EQ(read[0]["path"], "UI/form/label");
}

TEST(DriverMoves, TheWayBackIsTheTopScreensCloseElseItsPlainAnswer) {
    engine::Node root("root");
    // Makes every widget a live button, so that the choice rests on names, forms and order alone.
    // Later paths lie on top of earlier ones.
    auto screenOf = [&](const std::vector<const char*>& paths) {
        Screen screen;
        for (const char* path : paths) {
            SeenWidget w;
            w.node = &root;
            w.path = path;
            w.name = w.path.substr(w.path.rfind('/') + 1);
            w.kind = "Button";
            w.form = Screen::FormOf(w.path);
            w.live = true;
            screen.widgets.push_back(w);
        }
        return screen;
    };
    struct Case {
        std::vector<const char*> paths;
        const char* way;  // the end of the path tapped, or null for none
    };
    const Case cases[] = {
        {{"UI/UIShopForm(Clone)/btnClose", "UI/UIShopForm(Clone)/card/btnJump"}, "btnClose"},
        // The box opening has no close: its skip leads on to the summary, whose confirm closes it.
        {{"UI/UIShopForm(Clone)/btnClose", "UI/UIOpenBoxForm(Clone)/DrawCardsPage/btnBeginDrawCards",
          "UI/UIOpenBoxForm(Clone)/DrawCardsPage/btnJumpDrawCards"},
         "btnJumpDrawCards"},
        {{"UI/UIOpenBoxForm(Clone)/ShowCardsPage/btnConfirm"}, "btnConfirm"},
        // A booster offer without its close: a player turns it down (its claim button plays an ad).
        {{"UI/UIAdBoosterPopupForm(Clone)/panel/btnReject"}, "btnReject"},
        {{"UI/UIMainForm(Clone)/dock/build_btn"}, nullptr},
        // The rewards flying to the counters let taps through to the screen under them.
        {{"UI/UIShopForm(Clone)/btnClose", "UI/UIItemsFlyForm(Clone)/fly_0"}, "btnClose"},
    };
    for (const Case& c : cases) {
        Screen screen = screenOf(c.paths);
        // The result points into `screen`, which therefore has to outlive the checks on it.
        const SeenWidget* way = drive::WayBack(screen);
        if (!c.way) {
            EXPECT_EQ(way, nullptr);
            continue;
        }
        ASSERT_NE(way, nullptr) << c.way;
        EXPECT_EQ(way->name, c.way);
    }
}

TEST(DriverMoves, AQuietSpotLiesBesideEveryLiveButton) {
    engine::Node root("root");
    Screen screen;
    auto add = [&](engine::Rect rect, bool live) {
        SeenWidget w;
        w.node = &root;
        w.rect = rect;
        w.live = live;
        screen.widgets.push_back(w);
    };
    add({0, 0, 750, 1560}, false);   // a picture over everything takes no press
    add({0, 1400, 750, 160}, true);  // a bar of buttons along the top
    add({0, 0, 300, 1560}, true);    // and a column down the left
    auto spot = drive::QuietSpot(screen);
    ASSERT_TRUE(spot);
    // Starts at 1 because widget 0, the dead picture, covers the whole screen and so contains any
    // spot. With y counted upwards, the free part is x from 300 to 750 and y from 0 to 1400.
    for (std::size_t i = 1; i < screen.widgets.size(); ++i) EXPECT_FALSE(screen.widgets[i].rect.Contains(*spot));
    // The same full-screen rectangle, now live, leaves no free point, and the result is empty.
    add({0, 0, 750, 1560}, true);
    EXPECT_FALSE(drive::QuietSpot(screen));
}

namespace {

// A shop over the main screen whose close button is covered, at the seconds that `covered` says,
// by an advert's card, the tutorial's blocker or its pointer with nothing to tap yet; a tap on the
// close button, once it is uncovered, leads home.
class CoveredShopHand : public drive::test::StillHand {
public:
    enum class Cover { None, Advert, Blocker, Pointer };
    explicit CoveredShopHand(Cover (*covered)(double)) : covered_(covered) {}

    // Builds the screen anew from `seconds`, which moves only through Wait: a player that looks
    // again without waiting sees the same cover. A cover shows in two ways, as a widget of its own
    // and as a close button that is not live.
    Screen Look() override {
        engine::Node* node = &root_;
        auto add = [&](std::string path, std::string kind, engine::Rect rect, bool live) {
            SeenWidget w;
            w.node = node;
            w.path = std::move(path);
            w.name = w.path.substr(w.path.rfind('/') + 1);
            w.kind = std::move(kind);
            w.form = Screen::FormOf(w.path);
            w.rect = rect;
            w.live = live;
            screen_.widgets.push_back(std::move(w));
        };
        screen_ = {};
        add("UI/UIMainForm(Clone)/dock/build_btn", "Button", {20, 20, 120, 120}, home_);
        if (home_) return screen_;
        const Cover cover = covered_(seconds);
        add("UI/UIShopForm(Clone)/btnClose", "Button", {638, 1310, 96, 96}, cover == Cover::None);
        if (cover == Cover::Advert) add("UI/AdCard/card/picture", "Image", {0, 0, 750, 1560}, false);
        if (cover == Cover::Blocker) add("UI/UIGuideMask(Clone)/mask_img", "Image", {0, 0, 750, 1560}, false);
        if (cover == Cover::Pointer) add("UI/UIGuideForm(Clone)/hole_frame", "Image", {300, 40, 120, 120}, false);
        return screen_;
    }
    // A tap on the covered close button reports false and changes nothing, so hurrying does not
    // lead home.
    bool Tap(const SeenWidget& w) override {
        if (w.name == "btnClose" && w.live) home_ = true;
        return w.live;
    }

private:
    Cover (*covered_)(double);
    engine::Node root_{"root"};
    Screen screen_;
    bool home_ = false;
};

}  // namespace

TEST(DriverMoves, TheWayHomeWaitsOutWhatGoesByItself) {
    using Cover = CoveredShopHand::Cover;
    struct Case {
        const char* what;
        Cover (*covered)(double);
        bool home;
    };
    // In the second case the button is covered from 0 to 5 by the blocker, to 6 by the pointer and
    // to 11 by the blocker again, so the patience shown to one cover must not use up that for the
    // next. The last two prove that the waiting ends: GoHome has to give up with false instead of
    // looping.
    const Case cases[] = {
        {"an advert's card, for its five seconds", [](double t) { return t < 5 ? Cover::Advert : Cover::None; }, true},
        // A blocker that goes, a pointer with no button yet, and the blocker again when a step starts.
        {"the blocker, each time it shows",
         [](double t) {
             return t < 5 ? Cover::Blocker : t < 6 ? Cover::Pointer : t < 11 ? Cover::Blocker : Cover::None;
         },
         true},
        {"not a blocker that never goes", [](double) { return Cover::Blocker; }, false},
        {"not an advert that never ends", [](double) { return Cover::Advert; }, false},
    };
    for (const Case& c : cases) {
        CoveredShopHand hand(c.covered);
        std::string stuck;
        EXPECT_EQ(drive::GoHome(hand, 3, &stuck), c.home) << c.what << " (stuck at " << stuck << ")";
    }
}
