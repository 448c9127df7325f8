/*
 * RewardedAdService is driven here through a ScriptedAdProvider, whose notices the test sends by
 * hand, while timers.Update moves the delays. The usual path is Start, CompleteInitialisation,
 * Loaded and ShowAutoAd, then Watched, ClosedEarly or DisplayFails, and last a timer step of at
 * least 0.1 s that delivers the outcome. A Requester keeps each outcome it hears, so the length of
 * its list shows whether a second one slipped through. Load results travel separately, as events
 * that the fixture collects.
 */
#include "services/RewardedAdService.h"

#include "engine/anim/Tween.h"
#include "engine/services/Events.h"
#include "framework/events/AdEvents.h"
#include "services/ScriptedAdProvider.h"
#include "services/ServiceTestSupport.h"

using namespace Varnok;
using Varnok::testing::LogCapture;
using Varnok::testing::ScriptedAdProvider;

namespace {

struct RewardedAdServiceTest : ::testing::Test {
    std::shared_ptr<ScriptedAdProvider> ads = std::make_shared<ScriptedAdProvider>();
    engine::TweenManager timers;
    engine::EventService events;
    // The service is built from the three members above and must stay below them. Being declared
    // later, it is also destroyed before them, while the timers holding its pending calls still
    // exist.
    std::unique_ptr<RewardedAdService> service = RewardedAdService::Create(
        ads, timers, events, ServiceKeys::Shipped(), RewardedAdService::Runtime{"1.0", 750, 1560});
    std::vector<bool> loadEvents;

    void SetUp() override {
        ASSERT_TRUE(service);
        events.Subscribe(RewardVideoLoadEventArgs::EventId(),
                         engine::EventHandler::From([this](engine::EventSender, engine::EventArgs& args) {
                             // The cast holds because this handler is subscribed under the id of
                             // that one event type.
                             loadEvents.push_back(static_cast<RewardVideoLoadEventArgs&>(args).LoadFlag);
                         }));
    }

    // The order matters: the service registers its handlers only once initialisation completes.
    // Calling Loaded() before that would invoke an empty std::function and throw.
    void StartWithLoadedAd() {
        service->Start();
        ads->CompleteInitialisation();
        ads->Loaded();
    }

    /// A requester that counts what it hears.
    struct Requester {
        std::vector<bool> outcomes;
        std::function<void(bool)> Callback() {
            // The callback keeps a pointer to this Requester, so the object must stay in place and
            // outlive any delivery still waiting in the timers.
            return [this](bool rewarded) { outcomes.push_back(rewarded); };
        }
    };
};

}  // namespace

TEST_F(RewardedAdServiceTest, StartsKeyedThenRegistersHandlersAndLoadsOnceInitialised) {
    LogCapture log;
    service->Start();
    EXPECT_EQ(service->CurrentState(), RewardedAdService::State::Initialising);
    EXPECT_EQ(ads->sdkKey, ServiceKeys::Shipped().sdkKey);
    EXPECT_FALSE(ads->handlers.loaded);
    EXPECT_TRUE(ads->loads.empty());

    // Until the ad service is ready no video is, whatever it says.
    ads->ready = true;
    // Starting from true means the false below can only have come from the service.
    bool told = true;
    service->ShowAutoAd("offline_double_reward_main_placement", {}, [&](bool ready) { told = ready; });
    EXPECT_FALSE(told);
    EXPECT_TRUE(ads->shows.empty());

    ads->CompleteInitialisation();
    EXPECT_EQ(service->CurrentState(), RewardedAdService::State::Running);
    EXPECT_TRUE(ads->handlers.loaded && ads->handlers.receivedReward && ads->handlers.failedToDisplay);
    ASSERT_EQ(ads->loads.size(), 1u);
    EXPECT_EQ(ads->loads[0], "e84f2d09ba7c5d1f");

    const std::string& text = log.Stop();
    EXPECT_NE(text.find("Developer Version of the runtime: 1.0"), std::string::npos);
    EXPECT_NE(text.find("Developer Screen size : {750, 1560}"), std::string::npos);
    EXPECT_NE(text.find("初始化广告！！！！"), std::string::npos);
}

TEST_F(RewardedAdServiceTest, AWatchedVideoDeliversTrueOnceATenthOfASecondAfterItCloses) {
    StartWithLoadedAd();
    Requester requester;
    bool told = false;
    service->ShowAutoAd("p", requester.Callback(), [&](bool ready) { told = ready; });
    EXPECT_TRUE(told);
    EXPECT_EQ(ads->shows, std::vector<std::string>{"e84f2d09ba7c5d1f"});  // no placement reaches the service
    EXPECT_FALSE(service->RewardReceived());

    ads->Watched();
    EXPECT_EQ(ads->loads.size(), 2u);  // the next load starts at the close
    EXPECT_TRUE(requester.outcomes.empty());
    // The wait runs on real time, also while the game's own time stands still.
    timers.Update(0, 0.09f);
    EXPECT_TRUE(requester.outcomes.empty());
    // The second argument is real time: 0.09 + 0.02 = 0.11 s passes the delay of 0.1 s, while game
    // time has not moved at all.
    timers.Update(0, 0.02f);
    EXPECT_EQ(requester.outcomes, std::vector<bool>{true});
    EXPECT_FALSE(service->HasWatchAdEndCallBack());
    timers.Update(10);
    EXPECT_EQ(requester.outcomes.size(), 1u);
}

TEST_F(RewardedAdServiceTest, AnEarlyCloseOrADisplayFailureDeliversFalseOnce) {
    StartWithLoadedAd();
    Requester early;
    service->ShowAutoAd("p", early.Callback());
    // This sends displayed, clicked and hidden but no reward, which is what makes the outcome
    // false.
    ads->ClosedEarly();
    timers.Update(0.2f);
    EXPECT_EQ(early.outcomes, std::vector<bool>{false});

    // A display failure reloads after 0.01 s; a hidden notice after it for the same video adds
    // nothing, since the first delivery took the callback.
    ads->Loaded();
    Requester failed;
    service->ShowAutoAd("p", failed.Callback());
    std::size_t loads = ads->loads.size();
    ads->DisplayFails();
    // The reload must not start inside the failure notice. It comes from a timer, so the count
    // rises only after the 0.011 s step.
    EXPECT_EQ(ads->loads.size(), loads);
    timers.Update(0.011f);
    EXPECT_EQ(ads->loads.size(), loads + 1);
    ads->handlers.hidden(ads->Unit(), ads->info);
    timers.Update(0.2f);
    EXPECT_EQ(failed.outcomes, std::vector<bool>{false});
    EXPECT_EQ(early.outcomes.size(), 1u);
    EXPECT_EQ(service->PendingDeliveries(), 0);
}

TEST_F(RewardedAdServiceTest, WithoutAReadyVideoTheRequesterHearsNothingAndTheStoredCallbackStays) {
    StartWithLoadedAd();
    Requester first, second;
    service->ShowAutoAd("p", first.Callback());
    ASSERT_FALSE(ads->ready);  // the shown video is spent
    // If this refused request replaced the stored callback, the outcome of the first video would
    // go to the second requester.
    service->ShowAutoAd("p", second.Callback());
    EXPECT_EQ(ads->shows.size(), 1u);

    ads->Watched();
    timers.Update(1);
    EXPECT_EQ(first.outcomes, std::vector<bool>{true});
    EXPECT_TRUE(second.outcomes.empty());

    // A reward notice while nothing is shown delivers nothing by itself.
    ads->handlers.receivedReward(ads->Unit(), {"coins", 1}, ads->info);
    timers.Update(1);
    EXPECT_EQ(service->PendingDeliveries(), 0);
    EXPECT_EQ(first.outcomes.size(), 1u);
    EXPECT_TRUE(second.outcomes.empty());
}

TEST_F(RewardedAdServiceTest, AShowWhileAnOutcomeWaitsIsRefusedSoEachRequesterGetsItsOwnVideo) {
    StartWithLoadedAd();
    Requester first, second;
    service->ShowAutoAd("p", first.Callback());
    ads->Watched();
    ads->Loaded();  // the next video is in before the outcome is delivered
    bool told = true;
    service->ShowAutoAd("p", second.Callback(), [&](bool ready) { told = ready; });
    // The provider does report a ready video at this point, so the refusal comes from the
    // undelivered outcome alone. Showing now would put the second callback in place before the
    // first had been served.
    EXPECT_FALSE(told);
    EXPECT_EQ(ads->shows.size(), 1u);

    timers.Update(0.1f);
    EXPECT_EQ(first.outcomes, std::vector<bool>{true});
    EXPECT_TRUE(second.outcomes.empty());

    // Once delivered, the waiting video serves the next request.
    service->ShowAutoAd("p", second.Callback());
    EXPECT_EQ(ads->shows.size(), 2u);
    ads->ClosedEarly();
    timers.Update(0.1f);
    EXPECT_EQ(second.outcomes, std::vector<bool>{false});
    EXPECT_EQ(first.outcomes.size(), 1u);
}

TEST_F(RewardedAdServiceTest, LoadFailuresBackOffUpToAMinuteAndASuccessStartsOver) {
    service->Start();
    ads->CompleteInitialisation();
    // The wait doubles with each failure in a row, 2, 4, 8 and so on, and stays at 64 seconds from
    // the sixth failure on.
    const std::vector<float> waits = {2, 4, 8, 16, 32, 64, 64, 64};
    for (std::size_t i = 0; i < waits.size(); ++i) {
        SCOPED_TRACE(i);
        std::size_t loads = ads->loads.size();
        ads->LoadFails(-1);
        EXPECT_EQ(service->RetryAttempt(), int(i + 1));
        // Each wait is checked from both sides: for 8 seconds there is no new load at 7.99 and
        // exactly one at 8.01.
        timers.Update(waits[i] - 0.01f);
        EXPECT_EQ(ads->loads.size(), loads);
        timers.Update(0.02f);
        EXPECT_EQ(ads->loads.size(), loads + 1);
    }
    ads->Loaded();
    EXPECT_EQ(service->RetryAttempt(), 0);
    std::size_t loads = ads->loads.size();
    ads->LoadFails(-1);
    // The load in between reset the attempts, so this failure waits 2 seconds again and not 64.
    timers.Update(2.01f);
    EXPECT_EQ(ads->loads.size(), loads + 1);

    events.Update();
    // The expected events follow the order of the notices: eight failures, one success, then one
    // more failure, ten in all.
    std::vector<bool> expected(waits.size(), false);
    expected.push_back(true);
    expected.push_back(false);
    EXPECT_EQ(loadEvents, expected);
}

TEST_F(RewardedAdServiceTest, AThrowingRequesterIsLoggedAndTheServiceGoesOn) {
    StartWithLoadedAd();
    service->ShowAutoAd("p", [](bool) { throw std::runtime_error("feature broke"); });
    ads->Watched();
    // The count is taken after the video ends, so the one added error must come from the delivery.
    // The exception has to be caught inside the service, or it would leave timers.Update and fail
    // the test.
    auto errors = engine::Log::ErrorCount();
    timers.Update(0.1f);
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);

    ads->Loaded();
    Requester next;
    service->ShowAutoAd("p", next.Callback());
    ads->Watched();
    timers.Update(0.1f);
    // The throw must not leave a callback or a pending delivery behind, since either could block
    // or misdirect this second video.
    EXPECT_EQ(next.outcomes, std::vector<bool>{true});
}

// A requester logs an error for an ad that paid nothing. When the player closed the ad early that
// is the player's choice and no fault of the game; a failed display, or a throw from the handler
// even after an early close, still is.
TEST_F(RewardedAdServiceTest, OnlyWhatTheRequesterLogsForAnEarlyCloseIsLeftOutOfTheFaults) {
    // The member pointer picks the provider call that ends the video, and faults is the expected
    // rise of the error count.
    struct Case {
        const char* name;
        void (ScriptedAdProvider::*end)();
        bool throws;
        std::uint64_t faults;
    };
    StartWithLoadedAd();
    // In the second case the handler both logs and throws, yet only the throw counts, giving 1. In
    // the third the logged error itself counts, because no early close excuses it.
    for (const Case c : {Case{"closed early", &ScriptedAdProvider::ClosedEarly, false, 0},
                         Case{"closed early, handler throws", &ScriptedAdProvider::ClosedEarly, true, 1},
                         Case{"display failed", &ScriptedAdProvider::DisplayFails, false, 1}}) {
        SCOPED_TRACE(c.name);
        ads->Loaded();
        Requester requester;
        service->ShowAutoAd("p", [&, c](bool rewarded) {
            requester.outcomes.push_back(rewarded);
            if (!rewarded) engine::Log::Error("watch ad fail");
            if (c.throws) throw std::runtime_error("feature broke");
        });
        (ads.get()->*c.end)();
        // Counting starts after the closing notice, so only what is logged during the delivery is
        // compared.
        auto errors = engine::Log::ErrorCount();
        timers.Update(0.1f);
        EXPECT_EQ(requester.outcomes, std::vector<bool>{false});
        EXPECT_EQ(engine::Log::ErrorCount(), errors + c.faults);
        timers.Update(1);  // the reload after a failed display
    }
}

TEST_F(RewardedAdServiceTest, ASecondServiceDestroysItselfAndADestroyedOneLeavesNoCallsBehind) {
    EXPECT_EQ(RewardedAdService::Create(ads, timers, events, ServiceKeys::Shipped(), RewardedAdService::Runtime{}),
              nullptr);
    EXPECT_EQ(RewardedAdService::instance.Get(), service.get());

    StartWithLoadedAd();
    Requester requester;
    service->ShowAutoAd("p", requester.Callback());
    ads->Watched();
    // The service goes away while a delivery is still waiting. Its timers must be cancelled with
    // it, since one left running would call into a destroyed object.
    service.reset();
    EXPECT_FALSE(ads->handlers.hidden);  // the ad service no longer reaches the dead object
    timers.Update(1);                    // the pending delivery and reload are dropped with it
    EXPECT_EQ(timers.ActiveCount(), 0u);
    EXPECT_TRUE(requester.outcomes.empty());
}
