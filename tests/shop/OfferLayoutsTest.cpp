// The offer screens' layouts hold what their code looks up by name and path, the main screen's
// temporary counters start hidden at every opening, and its one tick follows the clock's seconds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "TestPaths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/TimeUtility.h"
#include "framework/forms/HostedWidget.h"
#include "screens/UIMainForm.h"
#include "screens/UIMainFormTimedWidgets.h"

using namespace Varnok;

namespace {

// These tests load the shipped layout XML files and check that the nodes the screens look up by
// name or path are there, so a renamed node fails here and not on a player's screen. Each loaded
// tree hangs under one shared root and is searched through its NameIndex. Where behaviour matters,
// the test adds the screen's component itself and calls OnInit, OnOpen and OnUpdate in that order,
// with a hand-set clock for the ticking test. The last test needs no layout and calls static
// functions with plain values.
class OfferLayouts : public ::testing::Test {
protected:
    // Templates go into the library before a test body runs, so each layout is loaded by a library
    // that already holds them.
    void SetUp() override { layouts.LoadTemplates(folder / "templates"); }
    engine::Node& Load(const char* file) { return root.AddChild(layouts.Load(folder / file)); }

    const std::filesystem::path folder = varnok::test::SourceDir() / "assets/layouts";
    engine::ui::LayoutLibrary layouts;
    // Declared after the library, so the loaded trees are destroyed before it.
    engine::Node root{"UI"};
};

TEST_F(OfferLayouts, EveryPackPageHoldsThePathsItsCodeReads) {
    engine::Node& form = Load("UIPackagePopupForm.xml");
    engine::Node* gifts = form.Get<engine::ui::NameIndex>()->Find("gifts");
    ASSERT_NE(gifts, nullptr);
    // The numbers run from 1 without a gap, because a page is found by composing its name, as in
    // "gift7".
    for (int n = 1; n <= 10; ++n) {
        engine::Node* page = gifts->Find("gift" + std::to_string(n));
        ASSERT_NE(page, nullptr) << n;
        // These are paths from the page node with each step a child's name, so moving a node under
        // another parent breaks them just as renaming does. The space in "Due in" is part of the
        // name.
        for (const char* path :
             {"upDesc", "middleArea", "middleArea/middleDesc", "downDesc", "timeLimitObj", "timeLimitObj/Due in",
              "timeLimitObj/timeLimit", "packageNormalReward", "packageNormalReward/Viewport"})
            EXPECT_NE(page->Find(path), nullptr) << "gift" << n << "/" << path;
    }
    // Page 11, which the pack rules give to packages 5, 6 and 7, must find no node here.
    EXPECT_EQ(gifts->Find("gift11"), nullptr);
}

TEST_F(OfferLayouts, TheStarterPackHasExactlyThreeStepRows) {
    engine::Node& form = Load("UIPackageStarterPopupForm.xml");
    engine::Node* rows = form.Get<engine::ui::NameIndex>()->Find("RewardRoot");
    ASSERT_NE(rows, nullptr);
    // The count matches StarterRules::Config, which answers for steps 1 to 3 and gives nothing for
    // step 4.
    ASSERT_EQ(rows->ChildCount(), 3u) << "a fourth row would ask for a step that does not exist";
    for (const auto& row : rows->Children())
        for (const char* name : {"rewardTick", "rewardDesc", "rewards"}) EXPECT_NE(row->Find(name), nullptr) << name;
}

TEST_F(OfferLayouts, EveryNoAdsCellHasBothLanguagesAndThePriceShows) {
    engine::Node& form = Load("UIFreeAdGiftForm.xml");
    auto* index = form.Get<engine::ui::NameIndex>();
    engine::Node* items = index->Find("items");
    ASSERT_NE(items, nullptr);
    // Without this count an empty "items" node would skip both loops and the test would pass with
    // nothing checked.
    int cells = 0;
    for (const auto& row : items->Children())
        for (const auto& cell : row->Children()) {
            EXPECT_NE(cell->Find("enTxt"), nullptr) << cell->Name();
            EXPECT_NE(cell->Find("cnTxt"), nullptr) << cell->Name();
            ++cells;
        }
    EXPECT_GT(cells, 0);
    EXPECT_NE(index->Find("price"), nullptr) << "the take button shows what it costs";
}

TEST_F(OfferLayouts, TheTipThatReleasesThePackQueueCanOnlyBeConfirmed) {
    engine::Node& form = Load("UITipsForm.xml");
    engine::Node* close = form.Get<engine::ui::NameIndex>()->Find("btnClose");
    ASSERT_NE(close, nullptr);
    // ActiveSelf reads the node's own flag, so the button must be switched off in the layout
    // itself and not merely lie under a hidden parent.
    EXPECT_FALSE(close->ActiveSelf());
}

TEST_F(OfferLayouts, EveryOpeningOfTheMainScreenShowsTheRealCounters) {
    engine::Node& node = Load("UIMainForm.xml");
    auto& form = node.Add<UIMainForm>();
    // The test adds only UIMainForm; the timed widgets are expected on the same node once OnInit
    // has run.
    form.OnInit({});
    auto* widgets = node.Get<UIMainFormTimedWidgets>();
    ASSERT_NE(widgets, nullptr);
    auto* index = node.Get<engine::ui::NameIndex>();
    // A reward was still flying when the screen closed: its temporary counter stood in.
    index->Find("temp_diamond_btn")->SetActive(true);
    // For diamonds the real counter is off and the temporary one on, while for coins both are on.
    // OnOpen has to put both states right.
    index->Find("diamond_btn")->SetActive(false);
    index->Find("temp_coin_btn")->SetActive(true);
    widgets->OnOpen(form);
    // Looking the names up through CounterOf checks the table as well as the layout: an id whose
    // node was renamed fails here.
    for (int id : {1, 2, 3, 6}) {
        const auto* counter = UIMainFormTimedWidgets::CounterOf(id);
        ASSERT_NE(counter, nullptr);
        EXPECT_TRUE(index->Find(counter->real)->ActiveSelf()) << counter->real;
        EXPECT_FALSE(index->Find(counter->temp)->ActiveSelf()) << counter->temp;
    }
    EXPECT_EQ(UIMainFormTimedWidgets::CounterOf(4), nullptr) << "nails have no counter";
    for (const char* icon : UIMainForm::kPackIconNodes) EXPECT_NE(index->Find(icon), nullptr) << icon;
    EXPECT_EQ(form.PackIcons().size(), 6u);
}

// A hosted widget that writes its name into a shared journal at every tick.
struct TickJournal : HostedWidget {
    TickJournal(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}
    // One entry per widget per tick, so the journal shows both how often the widgets ticked and in
    // which order.
    void UpdateSeconds() override { journal.push_back(name); }
    // Held by reference: the vector lives in the test body while the widget stays in the fixture's
    // tree, so no tick may come after the body ends.
    std::vector<std::string>& journal;
    std::string name;
};

// This clock stands still unless a test changes ms, so time passes in the ticking test only
// through the seconds given to OnUpdate.
struct MainScreenClock final : engine::IClock {
    std::int64_t ms = 0;
    std::int64_t NowUnixMs() const override { return ms; }
    std::int32_t UtcOffsetSeconds() const override { return 0; }
};

TEST_F(OfferLayouts, TheMainScreenTicksOnTheClocksSecondsAtMostOnceAFrame) {
    auto clock = std::make_shared<MainScreenClock>();
    clock->ms = 1'800'000'000'750;  // three quarters into a second
    // The clock must be in place before OnOpen, since the first tick is measured from the clock's
    // fraction of a second at the opening.
    TimeUtility::SetClock(clock);
    engine::Node& node = Load("UIMainForm.xml");
    std::vector<std::string> ticks;
    auto* index = node.Get<engine::ui::NameIndex>();
    index->Find("workshop_btn")->Add<TickJournal>(ticks, "workshop");
    index->Find("UIAdBoosterChunk")->Add<TickJournal>(ticks, "booster");
    auto& form = node.Add<UIMainForm>();
    form.OnInit({});
    auto* widgets = node.Get<UIMainFormTimedWidgets>();
    ASSERT_NE(widgets, nullptr);
    widgets->OnOpen(form);  // no player record: the hosted widgets tick all the same

    // The count starts at 0.75, so 0.2 brings it to 0.95 and no tick is due.
    widgets->OnUpdate(0.2f);
    EXPECT_TRUE(ticks.empty()) << "0.95 s into the second";
    // 0.95 + 0.1 = 1.05 passes the second: one tick, with 0.05 carried over.
    widgets->OnUpdate(0.1f);
    EXPECT_EQ(ticks, (std::vector<std::string>{"workshop", "booster"})) << "the clock passed its whole second";
    // A frame of 2.5 s ticks once; the surplus gives one more tick on the next frame, then none.
    ticks.clear();
    // 0.05 + 2.5 = 2.55 gives one tick and leaves 1.55. The next frame ticks at 1.56 and leaves
    // 0.56, and the last reaches only 0.57. Each tick writes two entries, hence 2, 4 and 4.
    widgets->OnUpdate(2.5f);
    EXPECT_EQ(ticks.size(), 2u);
    widgets->OnUpdate(0.01f);
    EXPECT_EQ(ticks.size(), 4u);
    widgets->OnUpdate(0.01f);
    EXPECT_EQ(ticks.size(), 4u);
    // The clock is set through a static call and would otherwise outlast this test.
    TimeUtility::SetClock(nullptr);
}

TEST_F(OfferLayouts, TheSpecialDeliveryCratesSitInCentredRows) {
    engine::Node& form = Load("UISpecialDeliveryForm.xml");
    engine::ui::UiSystem ui;
    // Canvas rectangles are read only after the canvas is registered, the output has a size and
    // Refresh has run.
    ui.AddCanvas(form.Add<engine::ui::Canvas>());
    ui.SetOutput({750, 1560});
    ui.Refresh();
    auto* index = form.Get<engine::ui::NameIndex>();
    engine::Node* items = index->Find("items");
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->ChildCount(), 5u) << "one slot per crate of the day, nothing else";
    const engine::Rect area = items->Get<engine::ui::RectTransform>()->CanvasRect();
    // Slots by the height of their row: the leftmost and rightmost edge and how many.
    std::map<int, std::tuple<float, float, int>> rows;
    for (const auto& slot : items->Children()) {
        const engine::Rect r = slot->Get<engine::ui::RectTransform>()->CanvasRect();
        EXPECT_GE(r.y, area.y - 0.5f) << slot->Name();
        // Rounding the height puts slots that differ by a fraction of a unit into one row. A row
        // starts with a count of 0 because the increment below also counts its first slot.
        auto [it, fresh] = rows.try_emplace(int(std::lround(r.y)), r.x, r.x + r.w, 0);
        auto& [left, right, count] = it->second;
        left = std::min(left, r.x);
        right = std::max(right, r.x + r.w);
        ++count;
    }
    ASSERT_EQ(rows.size(), 2u);
    // The map is sorted by height and y grows upwards, so its last entry is the top row. With five
    // slots in two rows, the lower one holds two.
    EXPECT_EQ(std::get<2>(rows.rbegin()->second), 3) << "three crates on top";
    for (const auto& [y, row] : rows)
        EXPECT_NEAR((std::get<0>(row) + std::get<1>(row)) / 2, area.x + area.w / 2, 1.0f) << "the row at " << y;
}

TEST(MainTimedWidgets, IndicatorsAndTemporaryCountersShowTheValueBeforeTheReward) {
    EXPECT_EQ(UIMainFormTimedWidgets::WatchedIndicators(5), 3);
    EXPECT_EQ(UIMainFormTimedWidgets::WatchedIndicators(0), 0);
    EXPECT_EQ(UIMainFormTimedWidgets::WatchedIndicators(-2), 0);
    // The text shows the balance less the reward still in flight: 1500 - 100 = 1400, written
    // "1.4K".
    EXPECT_EQ(UIMainFormTimedWidgets::TempCounterText(2, engine::BigInt(1500), engine::BigInt(100)), "1.4K");
    EXPECT_EQ(UIMainFormTimedWidgets::TempCounterText(3, engine::BigInt(80), engine::BigInt(30)), "50");
    // Both sides come to 4000, so the test holds whatever form the text takes.
    EXPECT_EQ(UIMainFormTimedWidgets::TempCounterText(1, engine::BigInt(5000), engine::BigInt(1000)),
              UIMainFormTimedWidgets::TempCounterText(1, engine::BigInt(4000), engine::BigInt(0)));
}

}  // namespace
