/*
 * Attribution, ad revenue analytics and store reviews run here on local back ends that write to
 * one shared journal, and the tests read their events back by service name. The review tests also
 * capture the log and compare its lines, since the order of the steps shows there. Frames are
 * played by calling timers.Update, which is what lets the local store answer. The Create functions
 * give back null while an earlier service of the same kind is alive, so each test holds on to its
 * first one.
 */
#include "engine/anim/Tween.h"
#include "services/AdRevenueAnalytics.h"
#include "services/Attribution.h"
#include "services/LocalAdProvider.h"
#include "services/ServiceTestSupport.h"
#include "services/StoreReview.h"

using namespace Varnok;
using namespace Varnok::testing;

namespace {

struct PlatformServicesTest : ::testing::Test {
    // Members are initialised in the order they are declared. The journal takes its path from the
    // folder and its time from the clock, so both must stay above it.
    ScratchFolder folder{"platform-services"};
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
    std::shared_ptr<ServiceJournal> journal =
        std::make_shared<ServiceJournal>(folder.path / ServiceJournal::kFileName, clock);
    engine::TweenManager timers;

    // The file is read afresh on each call and is never emptied during a test, so the result holds
    // everything the service has written since the test began.
    std::vector<std::string> Events(const std::string& service) const {
        std::vector<std::string> events;
        for (const auto& line : ReadLines(journal->Path())) {
            if (line["service"] == service) events.push_back(line["event"]);
        }
        return events;
    }
};

/// The lines of the captured log that carry one of the review texts, in order.
std::vector<std::string> ReviewLines(const std::string& log) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find('\n', start);
        // A last line without a line break ends at the end of the log. For "a\nb" the second round
        // starts at 2, end becomes 3, start moves to 4 and the loop stops.
        if (end == std::string::npos) end = log.size();
        std::string line = log.substr(start, end - start);
        for (const char* mark : {"requestFlowOperation", "launchFlowOperation", "reviewInfoOperation"}) {
            std::size_t at = line.find(mark);
            if (at != std::string::npos) {
                // Cutting from the mark drops whatever the logger puts before the message, so the
                // expected texts need no prefix. The break keeps a line that carries two marks
                // from being added twice.
                lines.push_back(line.substr(at));
                break;
            }
        }
        start = end + 1;
    }
    return lines;
}

}  // namespace

TEST_F(PlatformServicesTest, AttributionConnectsAtStartAndOnEveryReturnToTheForeground) {
    auto attribution = AttributionService::Create(std::make_shared<LocalAttribution>(journal), "KEY");
    ASSERT_TRUE(attribution);
    attribution->Start();
    EXPECT_EQ(Events("attribution").size(), 1u);
    // Going to the background writes nothing. Only the return does, so the start and two returns
    // make three connects.
    attribution->OnApplicationPause(true);
    EXPECT_EQ(Events("attribution").size(), 1u);
    attribution->OnApplicationPause(false);
    attribution->OnApplicationPause(true);
    attribution->OnApplicationPause(false);
    EXPECT_EQ(Events("attribution"), (std::vector<std::string>{"connect", "connect", "connect"}));
    EXPECT_EQ(ReadLines(journal->Path()).back()["event_caching"], true);

    EXPECT_EQ(AttributionService::Create(std::make_shared<LocalAttribution>(journal), "KEY"), nullptr);
    // The refused second service must not take over or clear the shared instance.
    EXPECT_EQ(AttributionService::instance.Get(), attribution.get());
}

TEST_F(PlatformServicesTest, RevenueAnalyticsStartsAndRecordsEveryImpressionByItself) {
    auto ads = std::make_shared<LocalAdProvider>(0.5f);
    auto revenue = AdRevenueAnalytics::Create(std::make_shared<LocalAdRevenueAnalytics>(journal), ads);
    ASSERT_TRUE(revenue);
    EXPECT_EQ(AdRevenueAnalytics::Create(std::make_shared<LocalAdRevenueAnalytics>(journal), ads), nullptr);
    revenue->Start();
    EXPECT_EQ(Events("revenue"), std::vector<std::string>{"initialize"});

    ads->SetSdkKey("test-key");
    ads->Initialize({});
    ads->Update(0);
    // No rewarded handlers are set here and the test never calls the revenue service, so the
    // impressions must reach it through the provider on their own.
    for (int shown = 0; shown < 2; ++shown) {
        ads->LoadRewardedAd("unit");
        ads->Update(0.5f);
        ads->ShowRewardedAd("unit");
        // Six seconds outlast the five-second card, so one step takes it to its end and the next
        // round can load again.
        ads->Update(6);
    }
    EXPECT_EQ(Events("revenue"), (std::vector<std::string>{"initialize", "ad_impression", "ad_impression"}));
    EXPECT_EQ(ReadLines(journal->Path()).back()["network"], "local");
}

TEST_F(PlatformServicesTest, AReviewRunsItsStepsInOrderAndAFailedRequestLaunchesNothing) {
    auto store = std::make_shared<LocalStoreReview>(journal, timers);
    auto review = StoreReviewService::Create(store);
    ASSERT_TRUE(review);
    EXPECT_EQ(StoreReviewService::Create(store), nullptr);
    struct Case {
        int requestError, launchError;
        std::vector<std::string> log;
        std::vector<std::string> journal;
    };
    // An error of 0 means the step succeeds. A failed request (7) ends the run before launch_flow
    // is written, while a failed launch (5) still leaves both events and a Complete line ahead of
    // its error.
    const std::vector<Case> cases = {
        {0,
         0,
         {"requestFlowOperation Start", "launchFlowOperation Start", "launchFlowOperation Complete",
          "launchFlowOperation Ok"},
         {"request_flow", "launch_flow"}},
        {7, 0, {"requestFlowOperation Start", "requestFlowOperation Error:7"}, {"request_flow"}},
        {0,
         5,
         {"requestFlowOperation Start", "launchFlowOperation Start", "launchFlowOperation Complete",
          "launchFlowOperation Error:5"},
         {"request_flow", "launch_flow"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requestError * 10 + c.launchError);
        // All cases share one journal, so only events after this count belong to the current one.
        // The first case writes two, and the second is then compared from index 2.
        std::size_t before = Events("review").size();
        // The fault applies to one request only. The third case relies on this: its request
        // succeeds although the one before it failed.
        if (c.requestError) store->FailNextRequest(c.requestError);
        if (c.launchError) store->FailNextLaunch(c.launchError);
        LogCapture log;
        review->OpenReview();
        // The local store answers through the timers, so the review is still running when
        // OpenReview returns.
        EXPECT_EQ(review->Running(), 1u);
        for (int frame = 0; frame < 3; ++frame) timers.Update(1 / 60.0f);
        EXPECT_EQ(ReviewLines(log.Stop()), c.log);
        std::vector<std::string> events = Events("review");
        EXPECT_EQ(std::vector<std::string>(events.begin() + std::ptrdiff_t(before), events.end()), c.journal);
        EXPECT_EQ(review->Running(), 0u);  // a finished request leaves nothing behind
    }
}

TEST_F(PlatformServicesTest, TheCallbackReviewLaunchesWithoutWaitingAndReportsErrors) {
    auto store = std::make_shared<LocalStoreReview>(journal, timers);
    auto review = StoreReviewService::Create(store);
    ASSERT_TRUE(review);
    {
        LogCapture log;
        review->RequireRate();
        // A single step is enough for both the request and the launch, where the step-by-step
        // review above is given three frames.
        timers.Update(0.02f);
        EXPECT_EQ(ReviewLines(log.Stop()),
                  (std::vector<std::string>{"reviewInfoOperation start", "reviewInfoOperation complete",
                                            "reviewInfoOperation NoError"}));
        EXPECT_EQ(Events("review"), (std::vector<std::string>{"request_flow", "launch_flow"}));
    }
    store->FailNextRequest(3);
    LogCapture log;
    review->RequireRate();
    timers.Update(0.02f);
    EXPECT_EQ(ReviewLines(log.Stop()),
              (std::vector<std::string>{"reviewInfoOperation start", "reviewInfoOperation complete",
                                        "reviewInfoOperation Error:3"}));
    EXPECT_EQ(review->Running(), 0u);
}

namespace {

/// A store that answers within the call, so the order of the steps cannot lean on a frame passing.
struct AtOnceStore final : IStoreReview {
    struct Manager final : IReviewManager {
        // The answer arrives before RequestReviewFlow returns, so the service has to log its start
        // before making the call and must cope with an operation that is finished when it gets
        // control back. Error 4 also means the launch is never reached.
        void RequestReviewFlow(std::function<void(int, ReviewInfo)> done) override { done(4, {}); }
        void LaunchReviewFlow(const ReviewInfo&, std::function<void(int)> done) override { done(0); }
    };
    std::shared_ptr<IReviewManager> CreateReviewManager() override { return std::make_shared<Manager>(); }
};

}  // namespace

TEST_F(PlatformServicesTest, AReviewAnsweredAtOnceStillLogsItsStartFirst) {
    auto review = StoreReviewService::Create(std::make_shared<AtOnceStore>());
    ASSERT_TRUE(review);
    LogCapture log;
    review->OpenReview();
    EXPECT_EQ(ReviewLines(log.Stop()),
              (std::vector<std::string>{"requestFlowOperation Start", "requestFlowOperation Error:4"}));
    // No timer step was made, so the review must end and be removed within OpenReview itself.
    EXPECT_EQ(review->Running(), 0u);
}
