#include "services/ServiceKeys.h"

#include "engine/anim/Tween.h"
#include "engine/services/Events.h"
#include "engine/services/Settings.h"
#include "services/AdRevenueAnalytics.h"
#include "services/Attribution.h"
#include "services/LocalAdProvider.h"
#include "services/RewardedAdService.h"
#include "services/ScriptedAdProvider.h"
#include "services/ServiceTestSupport.h"
#include "services/Tracking.h"

using namespace Varnok;
using namespace Varnok::testing;

// The scratch folder starts out empty, so the first read finds nothing stored and must return the
// defaults.
TEST(ServiceKeysTest, TheKeysComeFromSettingsThatShipWithTheGamesValues) {
    ScratchFolder folder("keys-read");
    engine::Settings settings(folder.path / "settings.json");
    ServiceKeys shipped = ServiceKeys::Read(settings);
    EXPECT_EQ(shipped.sdkKey, "Zq4Ty8Mn2PvX6cR0dW3sLh9Ke5Jb1GfU7aN4oY2iHm8Qz6Vx0ErT3wB9kD5lCj1Sg7Fp4uAe2Wn8Yt6ObI0Kc5");
    EXPECT_EQ(shipped.adUnitId, "e84f2d09ba7c5d1f");
    EXPECT_EQ(shipped.attributionKey, "KX3PLMWZ8DNVUE4CAYTH2FRSQ9BGJE6N");

    settings.SetString(ServiceKeys::kSdkKeySetting, "sdk-of-this-build");
    settings.SetString(ServiceKeys::kAdUnitSetting, "00112233aabbccdd");
    settings.SetString(ServiceKeys::kAttributionKeySetting, "ATTRIBUTIONKEYOFTHISBUILD0000001");
    // The second read goes to the same store, so each of the three values just set has to replace
    // its default.
    ServiceKeys own = ServiceKeys::Read(settings);
    EXPECT_EQ(own.sdkKey, "sdk-of-this-build");
    EXPECT_EQ(own.adUnitId, "00112233aabbccdd");
    EXPECT_EQ(own.attributionKey, "ATTRIBUTIONKEYOFTHISBUILD0000001");

    // The services use what the settings say.
    auto ads = std::make_shared<ScriptedAdProvider>();
    engine::TweenManager timers;
    engine::EventService events;
    auto service = RewardedAdService::Create(ads, timers, events, own, RewardedAdService::Runtime{});
    service->Start();
    // The test itself reports the end of initialisation and then of the load, both before it asks
    // for a show. The front() calls below need at least one recorded load and one recorded show.
    ads->CompleteInitialisation();
    ads->Loaded();
    service->ShowAutoAd("p", [](bool) {});
    EXPECT_EQ(ads->sdkKey, own.sdkKey);
    EXPECT_EQ(ads->loads.front(), own.adUnitId);
    EXPECT_EQ(ads->shows.front(), own.adUnitId);

    // Notes the key of each request and hands back a client that does nothing, so the connector
    // can run its start to the end without a real service.
    struct KeyRecorder final : IAttribution {
        std::vector<std::string> keys;
        std::shared_ptr<IAttributionClient> GetClient(const std::string& key) override {
            keys.push_back(key);
            struct Client final : IAttributionClient {
                void SetEventCaching(bool) override {}
                void Connect() override {}
            };
            return std::make_shared<Client>();
        }
    };
    auto attribution = std::make_shared<KeyRecorder>();
    auto connector = AttributionService::Create(attribution, own.attributionKey);
    connector->Start();
    // Comparing the whole list also fixes the number of requests: a second one, even with the same
    // key, would fail here.
    EXPECT_EQ(attribution->keys, std::vector<std::string>{own.attributionKey});
}

TEST(ServiceKeysTest, NoKeyReachesTheLogOrTheJournal) {
    ScratchFolder folder("keys-secret");
    auto clock = std::make_shared<FixedClock>();
    // One journal is shared by analytics, ad revenue and attribution, so a single file holds what
    // all three write.
    auto journal = std::make_shared<ServiceJournal>(folder.path / ServiceJournal::kFileName, clock);
    engine::Settings settings(folder.path / "settings.json");
    ServiceKeys keys = ServiceKeys::Read(settings);

    // Capturing begins before the services are created, so lines logged during their construction
    // are searched too.
    LogCapture log;
    {
        // The services live in a block of their own and are destroyed before the capture stops,
        // which brings anything logged by their destructors into the searched text.
        auto ads = std::make_shared<LocalAdProvider>();
        engine::TweenManager timers;
        engine::EventService events;
        auto tracking = Tracking::Create(std::make_shared<LocalAnalytics>(journal), settings);
        auto revenue = AdRevenueAnalytics::Create(std::make_shared<LocalAdRevenueAnalytics>(journal), ads);
        auto attribution = AttributionService::Create(std::make_shared<LocalAttribution>(journal), keys.attributionKey);
        auto service =
            RewardedAdService::Create(ads, timers, events, keys, RewardedAdService::Runtime{"1.0", 750, 1560});
        // Advances simulated time in steps of 0.05 seconds: 200 frames are 10 seconds, 20 frames
        // are one.
        auto frames = [&](int count) {
            for (int i = 0; i < count; ++i) {
                ads->Update(0.05f);
                timers.Update(0.05f);
                events.Update();
            }
        };
        tracking->Start();
        revenue->Start();
        attribution->Start();
        attribution->OnApplicationPause(true);
        attribution->OnApplicationPause(false);
        service->Start();
        ads->FailNextLoads(1);
        frames(200);  // a failed load, its retry, a loaded video
        // Stops the test here if no video is ready, since the shows below would then take other
        // paths than the ones they are meant to log.
        ASSERT_TRUE(service->RewardVideoIsReady());
        // Every log line the service has: shown, watched, closed early, failed to show, not ready.
        tracking->AdClickEvent("p");
        service->ShowAutoAd("p", [&](bool rewarded) { tracking->AdSuccessEvent(rewarded ? "yes" : "no"); });
        frames(120);
        frames(60);
        service->ShowAutoAd("p", [](bool) {});
        frames(20);
        // Only 20 frames, one simulated second, have passed since this show was requested.
        ads->CloseEarly();
        frames(60);
        ads->FailNextShow();
        service->ShowAutoAd("p", [](bool) {});
        frames(60);
        service->ShowAutoAd("p", [](bool) {});
    }
    // The reference points into the capture object, which lives until the test ends. Its
    // destructor calls Stop again, which then does nothing.
    const std::string& text = log.Stop();
    // The run really logged the ad information, so its absence below means something.
    ASSERT_NE(text.find("观看广告成功, 用户获得奖励"), std::string::npos);
    ASSERT_NE(text.find("主动用户关闭广告"), std::string::npos);
    ASSERT_NE(text.find("广告播放失败"), std::string::npos);
    ASSERT_NE(text.find("广告加载失败"), std::string::npos);
    // Read as raw text rather than parsed, so a key would be found in a field name as well as in a
    // value.
    std::string written = ReadAll(journal->Path());
    ASSERT_NE(written.find("\"connect\""), std::string::npos);
    ASSERT_NE(written.find("ad_impression"), std::string::npos);
    // The checks do not end the loop on a hit, so one run reports every key that leaked and in
    // which of the two texts.
    for (const std::string& key : {keys.sdkKey, keys.adUnitId, keys.attributionKey}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(text.find(key), std::string::npos);
        EXPECT_EQ(written.find(key), std::string::npos);
    }
}
