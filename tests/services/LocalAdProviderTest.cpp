/*
 * LocalAdProvider runs here on seconds fed in by hand through Update, with no real waiting. The
 * fixture writes each rewarded notice into one list of strings and each change of the card into
 * another, so a single comparison checks both content and order. Requests are made first and their
 * notices are looked for after an Update. The last test puts the provider under a
 * RewardedAdService and steps both with the timers and events as a game frame would.
 */
#include "services/LocalAdProvider.h"

#include "engine/anim/Tween.h"
#include "engine/services/Events.h"
#include "services/RewardedAdService.h"
#include "services/ServiceTestSupport.h"

using namespace Varnok;

namespace {

/// The stand-in with a log of its notifications, in order.
struct LocalAdProviderTest : ::testing::Test {
    // The argument is the load time in seconds: after 1.4 the ad is not ready, and another 0.1
    // makes it so.
    LocalAdProvider ads{1.5f};
    std::vector<std::string> heard;
    std::vector<bool> card;

    void SetUp() override {
        RewardedAdHandlers h;
        h.loaded = [this](const std::string&, const AdInfo&) { heard.push_back("loaded"); };
        h.loadFailed = [this](const std::string&, const AdError& e) {
            // The code becomes part of the text, so comparing the list also checks which error
            // came: code 7 reads "loadFailed 7".
            heard.push_back("loadFailed " + std::to_string(e.code));
        };
        h.displayed = [this](const std::string&, const AdInfo&) { heard.push_back("displayed"); };
        h.revenuePaid = [this](const std::string&, const AdInfo&) { heard.push_back("revenuePaid"); };
        h.hidden = [this](const std::string&, const AdInfo&) { heard.push_back("hidden"); };
        h.failedToDisplay = [this](const std::string&, const AdError& e, const AdInfo&) {
            heard.push_back("failedToDisplay " + std::to_string(e.code));
        };
        h.receivedReward = [this](const std::string&, const AdReward&, const AdInfo&) { heard.push_back("reward"); };
        ads.SetRewardedHandlers(h);
        ads.SetCardListener([this](bool showing) { card.push_back(showing); });
        ads.SetSdkKey("test-key");
        ads.Initialize({});
        // Initialisation completes in an Update. A step of zero seconds lets that happen without
        // using up any load time.
        ads.Update(0);
    }

    void Load() {
        // One step covers the whole load time, so the result, "loaded" or a scripted failure, is
        // in the list when this returns.
        ads.LoadRewardedAd("unit");
        ads.Update(1.5f);
    }
};

}  // namespace

TEST_F(LocalAdProviderTest, ALoadTakesItsTimeAndNoticesComeFromUpdate) {
    // A second provider is needed because SetUp has already taken the fixture's own one through
    // initialisation.
    LocalAdProvider fresh;
    fresh.SetSdkKey("test-key");
    bool initialised = false;
    fresh.Initialize([&] { initialised = true; });
    EXPECT_FALSE(initialised);
    fresh.Update(0);
    EXPECT_TRUE(initialised);

    ads.LoadRewardedAd("unit");
    EXPECT_TRUE(heard.empty());
    ads.Update(1.4f);
    EXPECT_FALSE(ads.IsRewardedAdReady("unit"));
    ads.Update(0.1f);
    EXPECT_TRUE(ads.IsRewardedAdReady("unit"));
    EXPECT_FALSE(ads.IsRewardedAdReady("another unit"));
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
}

TEST_F(LocalAdProviderTest, TheCardCountsDownFiveSecondsBlocksInputThenRewards) {
    Load();
    heard.clear();
    ads.ShowRewardedAd("unit");
    EXPECT_TRUE(ads.BlocksInput());
    EXPECT_FALSE(ads.IsRewardedAdReady("unit"));
    // The card listener is called within ShowRewardedAd, before any Update, unlike the notices
    // checked below.
    EXPECT_EQ(card, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(ads.Card().secondsLeft, 5);

    ads.Update(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"displayed", "revenuePaid"}));
    EXPECT_FLOAT_EQ(ads.Card().secondsLeft, 3);
    EXPECT_FLOAT_EQ(ads.Card().elapsed, 2);
    // 2 + 2.9 = 4.9 seconds, just short of five, so the card still shows. The next 0.2 brings it
    // to 5.1 and ends it, with the reward ahead of the hidden notice.
    ads.Update(2.9f);
    EXPECT_TRUE(ads.Card().showing);
    EXPECT_EQ(heard.size(), 2u);
    ads.Update(0.2f);
    EXPECT_FALSE(ads.Card().showing);
    EXPECT_FALSE(ads.BlocksInput());
    EXPECT_EQ(heard, (std::vector<std::string>{"displayed", "revenuePaid", "reward", "hidden"}));
    EXPECT_EQ(card, (std::vector<bool>{true, false}));
}

TEST_F(LocalAdProviderTest, ClosingEarlyHidesWithoutAReward) {
    Load();
    heard.clear();
    ads.ShowRewardedAd("unit");
    ads.Update(4.9f);
    ads.CloseEarly();
    // Input is free again as soon as the card is closed, without waiting for the next Update.
    EXPECT_FALSE(ads.BlocksInput());
    ads.Update(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"displayed", "revenuePaid", "hidden"}));
    ads.CloseEarly();  // nothing is showing any more
    ads.Update(1);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(LocalAdProviderTest, ScriptedFaultsFailLoadsAndShows) {
    // The count covers the next two loads only. The third one succeeds and leaves the ad that the
    // scripted show failure below uses up.
    ads.FailNextLoads(2, {7, "no fill"});
    Load();
    Load();
    Load();
    EXPECT_EQ(heard, (std::vector<std::string>{"loadFailed 7", "loadFailed 7", "loaded"}));

    heard.clear();
    ads.FailNextShow({9, "broken"});
    ads.ShowRewardedAd("unit");
    EXPECT_FALSE(ads.BlocksInput());
    ads.Update(0);
    EXPECT_EQ(heard, std::vector<std::string>{"failedToDisplay 9"});
    // Showing with nothing loaded fails too.
    ads.ShowRewardedAd("unit");
    ads.Update(0);
    EXPECT_EQ(heard.size(), 2u);
    // Only the start of the text is compared, so the test leaves the code of this failure open.
    EXPECT_EQ(heard.back().rfind("failedToDisplay", 0), 0u);
}

TEST(LocalAdsWithTheServiceTest, AWatchedCardEarnsTheRewardAndAnEarlyCloseDoesNot) {
    auto ads = std::make_shared<LocalAdProvider>();
    engine::TweenManager timers;
    engine::EventService events;
    auto service = RewardedAdService::Create(ads, timers, events, ServiceKeys::Shipped(), RewardedAdService::Runtime{});
    ASSERT_TRUE(service);
    auto frame = [&](float seconds) {
        // The provider goes first, so a timer started by one of its notices is already in place
        // when the timers advance in the same frame.
        ads->Update(seconds);
        timers.Update(seconds);
        events.Update();
    };
    service->Start();
    for (int i = 0; i < 120; ++i) frame(1 / 60.0f);
    ASSERT_TRUE(service->RewardVideoIsReady());

    std::vector<bool> outcomes;
    service->ShowAutoAd("p", [&](bool rewarded) { outcomes.push_back(rewarded); });
    // 360 frames are six seconds: five for the card, and the rest for the service's short delay
    // before it delivers the outcome.
    for (int i = 0; i < 6 * 60; ++i) frame(1 / 60.0f);
    EXPECT_EQ(outcomes, std::vector<bool>{true});

    for (int i = 0; i < 120; ++i) frame(1 / 60.0f);  // the next card loads
    service->ShowAutoAd("p", [&](bool rewarded) { outcomes.push_back(rewarded); });
    // One second into a card of five, so the close comes before the reward. The second after it
    // leaves time for the delivery.
    for (int i = 0; i < 60; ++i) frame(1 / 60.0f);
    ads->CloseEarly();
    for (int i = 0; i < 60; ++i) frame(1 / 60.0f);
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
}
