// The offer screens' decisions: the pack pages, what a take presents, the starter pack's steps and
// schedule, the pack icon's look, the no-ads windows, the piggy bank's bar and the seconds ticker.

#include <gtest/gtest.h>

#include "config/ConfigKeys.h"
#include "screens/ScreenFixture.h"
#include "shop/OfferRules.h"

using namespace Varnok;

namespace {

// The offer screens' decisions are checked here as plain functions: values go in and a page, plan,
// look or number comes out, with no screen or layout involved. The ticker is the exception that
// keeps state between calls, so the order of its Add calls matters. The starter steps alone run on
// the screen fixture, because their conditions and rewards come from the configuration.
TEST(SecondTicker, StartsAtTheClockFractionAndTicksAtMostOnceAFrame) {
    SecondTicker ticker;
    ticker.StartAt(1'800'000'000'250);
    // The start time ends in 250 ms, so a quarter of the current second is already gone.
    EXPECT_FLOAT_EQ(ticker.Accumulated(), 0.25f);
    EXPECT_FALSE(ticker.Add(0.7f)) << "0.95 s gathered";
    EXPECT_TRUE(ticker.Add(0.1f));
    // 0.25 + 0.7 + 0.1 = 1.05, and the tick takes one second off. The remainder is kept, so
    // rounding a tick to a frame does not make the ticker drift.
    EXPECT_NEAR(ticker.Accumulated(), 0.05f, 1e-5);
    // A frame of 2.5 s ticks once; the surplus gives one more tick on the next frame.
    ticker.Reset();
    EXPECT_TRUE(ticker.Add(2.5f));
    EXPECT_TRUE(ticker.Add(0.0f));
    EXPECT_FALSE(ticker.Add(0.0f)) << "0.5 s left";
}

TEST(PackRules, PagesFollowThePackTableAndPagesBeyondTenHaveNoLayout) {
    const std::pair<int, int> cases[] = {{1, 1},  {8, 2},  {15, 3}, {16, 4}, {14, 5}, {17, 6}, {9, 7},
                                         {11, 8}, {10, 9}, {3, 10}, {5, 11}, {6, 11}, {7, 11}, {4, 0}};
    // Package 4 gives 0, which is no page because pages count from 1. Packages 5, 6 and 7 share
    // page 11.
    for (auto [package, page] : cases) EXPECT_EQ(PackRules::PageOf(package), page) << package;
    EXPECT_GT(PackRules::PageOf(6), PackRules::kPageCount) << "package 6 shows no page";
}

TEST(PackRules, ATakePresentsCurrenciesAndOpenableBoxesAndSkipsPrivileges) {
    // The caller decides which boxes can be opened and passes that in; here it is every box but
    // number 4.
    auto openable = [](int box) { return box != 4; };
    // Only a privilege and a box that cannot be opened yet: the plain thank-you tip.
    auto nothing = PackRules::PresentTake({"8_4_2", "2_4_1"}, openable);
    EXPECT_TRUE(nothing.shown.empty());
    EXPECT_EQ(nothing.boxes, 0);

    // The parts read type, id, count. The type 8 part is dropped, which leaves three shown: one
    // currency with a count of 100 and two boxes.
    auto take = PackRules::PresentTake({"1_2_100", "2_1_1", "8_1_1", "2_2_1"}, openable);
    ASSERT_EQ(take.shown.size(), 3u);
    EXPECT_EQ(take.shown[0].text, "1_2_100");
    ASSERT_EQ(take.currencies.size(), 1u);
    EXPECT_EQ(take.currencies[0].count, 100);
    EXPECT_EQ(take.boxes, 2);
    EXPECT_FLOAT_EQ(take.BoxWait(), 2.0f) << "boxes follow the fly-in";

    // The type 3 part is shown but is no currency, so the box has no flight to wait for.
    auto cards = PackRules::PresentTake({"3_12_5", "2_1_1"}, openable);
    EXPECT_EQ(cards.shown.size(), 2u);
    EXPECT_FLOAT_EQ(cards.BoxWait(), 0.0f) << "nothing flies: the box comes at once";
    EXPECT_TRUE(PackRules::PresentTake({"1_2", "x_2_3", ""}, openable).shown.empty()) << "malformed parts";
}

TEST(PackRules, TextsBreakLinesAndAddTheOfflineHours) {
    // The input holds a backslash followed by an n, two characters, and each such pair becomes one
    // real line break.
    EXPECT_EQ(PackRules::LineBreaks("one\\ntwo\\nthree"), "one\ntwo\nthree");
    EXPECT_EQ(PackRules::LineBreaks("plain"), "plain");
    // 179 extra minutes hold 2 whole hours, and 4 + 2 = 6. The other 59 minutes are dropped, not
    // rounded up.
    EXPECT_EQ(PackRules::OfflineHoursAfter(4, 179), 6) << "whole hours of the extra minutes";
}

TEST(StarterRules, CardsRevealOneAfterAnotherAndBoxesComeLast) {
    auto withCurrency = StarterRules::Plan(true, 2);
    ASSERT_EQ(withCurrency.cardTimes.size(), 2u);
    // Currency takes the first 2 s, then each card takes 3.5 s: 2.0, 5.5, and the boxes at 9.0.
    // Without currency the same steps start at 0.
    EXPECT_FLOAT_EQ(withCurrency.cardTimes[0], 2.0f);
    EXPECT_FLOAT_EQ(withCurrency.cardTimes[1], 5.5f);
    EXPECT_FLOAT_EQ(withCurrency.boxTime, 9.0f);
    auto without = StarterRules::Plan(false, 2);
    EXPECT_FLOAT_EQ(without.cardTimes[0], 0.0f);
    EXPECT_FLOAT_EQ(without.cardTimes[1], 3.5f);
    EXPECT_FLOAT_EQ(without.boxTime, 7.0f);
    EXPECT_TRUE(StarterRules::Claimed(2, {1, 2}));
    EXPECT_FALSE(StarterRules::Claimed(3, {1, 2}));
}

class StarterConfigTest : public test::ScreenFixture {};

TEST_F(StarterConfigTest, TheThreeStepsComeFromTheConfigurationAndNoOther) {
    for (int step = 1; step <= StarterRules::kSteps; ++step) {
        auto config = StarterRules::Config(step);
        ASSERT_TRUE(config) << step;
        EXPECT_EQ(config->conditionValue, ConfigKeys::StarterPackCondition(step)->Get());
        EXPECT_FALSE(config->rewards.empty());
        // The condition is inclusive: a value equal to it reaches the step and one less does not.
        EXPECT_TRUE(StarterRules::Reached(*config, config->conditionValue));
        EXPECT_FALSE(StarterRules::Reached(*config, config->conditionValue - 1));
    }
    // Numbers on either side of 1 to 3 give an empty result, which callers must test before
    // reading it.
    EXPECT_FALSE(StarterRules::Config(4));
    EXPECT_FALSE(StarterRules::Config(0));
}

TEST(GiftIconRules, TheIconShowsWhileThePackIsOnOfferAndItsWindowRuns) {
    using Look = GiftIconRules::Look;
    struct Case {
        bool showable;
        int minutes;
        bool taken;
        std::int64_t end;
        Look look;
    } cases[] = {
        {false, 0, false, 0, Look::Hidden},                // not active or gone
        {true, 0, false, 0, Look::Icon},                   // no window
        {true, 720, true, 50, Look::Icon},                 // taken: the window no longer matters
        {true, 720, false, 200, Look::IconWithCountdown},  // window running
        {true, 720, false, 100, Look::IconWithCountdown},  // its last moment
        {true, 720, false, 99, Look::Hidden},              // window ended
    };
    // The current time is 100 in each case, so an end of 100 still counts as running and 99 is
    // over.
    for (const Case& c : cases)
        EXPECT_EQ(GiftIconRules::Decide(c.showable, c.minutes, c.taken, c.end, 100), c.look)
            << c.showable << " " << c.minutes << " " << c.taken << " " << c.end;
}

TEST(NoAdsRules, OnlyTheDiscountedOffersHaveADeadline) {
    EXPECT_EQ(NoAdsRules::DeadlineKey(709), "noad_gift_2_active_end");
    EXPECT_EQ(NoAdsRules::DeadlineKey(710), "noad_gift_3_active_end");
    // Offers without a deadline give no key at all, so the result must be tested before use.
    EXPECT_FALSE(NoAdsRules::DeadlineKey(701));
    EXPECT_FALSE(NoAdsRules::DeadlineKey(703));
}

TEST(PiggyBankRules, TheBarAndTheMinimumMarkFollowTheCapacity) {
    EXPECT_FLOAT_EQ(PiggyBankRules::Fill(30, 120), 0.25f);
    // A capacity of 0 must be caught before the division.
    EXPECT_FLOAT_EQ(PiggyBankRules::Fill(5, 0), 0.0f) << "no capacity reads as empty";
    // The mark sits at the minimum's share of the bar's width: 540 * 60 / 150 = 216.
    EXPECT_FLOAT_EQ(PiggyBankRules::MinimumLabelX(540, 60, 150), 216.0f);
}

}  // namespace
