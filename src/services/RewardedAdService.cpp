/*
 * Drives one ad unit through a cycle of load, show and outcome. Start leads through the provider's
 * completion callback to InitializeRewardedAds, which installs the handlers and requests the first
 * ad; after that, a hidden ad, a failed load or a failed display leads to the next load.
 * ShowAutoAd stores the requester's callback, the handlers work out the result, and Deliver passes
 * it on after a short delay. The stored callback, the reward flag and the count of pending
 * deliveries tie these steps together, so a new show must wait until the last outcome is
 * delivered.
 */
#include "services/RewardedAdService.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/LogFaults.h"
#include "engine/services/Events.h"
#include "framework/events/AdEvents.h"

namespace Varnok {

using engine::Log::Info;

RewardedAdService::RewardedAdService(std::shared_ptr<IAdProvider> ads, engine::TweenManager& timers,
                                     engine::EventService& events, const ServiceKeys& keys, Runtime runtime)
    : ads_(std::move(ads)),
      timers_(timers),
      events_(events),
      sdkKey_(keys.sdkKey),
      adUnitId_(keys.adUnitId),
      runtime_(std::move(runtime)) {}

RewardedAdService::~RewardedAdService() {
    // The handlers point at this object; the ad service may outlive it.
    if (state_ == State::Running) ads_->SetRewardedHandlers({});
}

void RewardedAdService::Start() {
    if (state_ != State::NotStarted) return;
    // Set before Initialize, so a provider that completes inside the call can move the state on to
    // Running without it being overwritten. It also makes a second Start do nothing.
    state_ = State::Initialising;
    // Completion can come frames later, as it does from LocalAdProvider, so the callback goes
    // through this Ref and does nothing when Get returns null.
    engine::Ref<RewardedAdService> self(this);
    ads_->SetSdkKey(sdkKey_);
    ads_->Initialize([self] {
        if (RewardedAdService* service = self.Get()) service->InitializeRewardedAds();
    });
    Info("Developer Version of the runtime: {}", runtime_.engineVersion);
    Info("Developer init sdk");
    Info("Developer Screen size : {{{}, {}}}", runtime_.screenWidth, runtime_.screenHeight);
}

void RewardedAdService::InitializeRewardedAds() {
    // The handlers capture a plain this, which is why the destructor replaces them with empty
    // ones.
    RewardedAdHandlers handlers;
    handlers.loaded = [this](const std::string& u, const AdInfo& i) { OnRewardedAdLoadedEvent(u, i); };
    handlers.loadFailed = [this](const std::string& u, const AdError& e) { OnRewardedAdLoadFailedEvent(u, e); };
    handlers.displayed = [this](const std::string& u, const AdInfo& i) { OnRewardedAdDisplayedEvent(u, i); };
    handlers.clicked = [this](const std::string& u, const AdInfo& i) { OnRewardedAdClickedEvent(u, i); };
    handlers.revenuePaid = [this](const std::string& u, const AdInfo& i) { OnRewardedAdRevenuePaidEvent(u, i); };
    handlers.hidden = [this](const std::string& u, const AdInfo& i) { OnRewardedAdHiddenEvent(u, i); };
    handlers.failedToDisplay = [this](const std::string& u, const AdError& e, const AdInfo& i) {
        OnRewardedAdFailedToDisplayEvent(u, e, i);
    };
    handlers.receivedReward = [this](const std::string& u, const AdReward& r, const AdInfo& i) {
        OnRewardedAdReceivedRewardEvent(u, r, i);
    };
    ads_->SetRewardedHandlers(std::move(handlers));
    // LoadRewardedAd returns at once in any other state, so this must come before the first
    // request. The handlers are already in place by then and cannot miss its result.
    state_ = State::Running;
    Info("初始化广告！！！！");
    LoadRewardedAd();
}

void RewardedAdService::LoadRewardedAd() {
    if (state_ != State::Running) return;
    ads_->LoadRewardedAd(adUnitId_);
}

bool RewardedAdService::RewardVideoIsReady() const {
    return state_ == State::Running && ads_->IsRewardedAdReady(adUnitId_);
}

void RewardedAdService::ShowAutoAd(std::string_view, std::function<void(bool)> watchAdEndCallBack,
                                   const std::function<void(bool)>& displayMessage) {
    Info("展示广告");
    // While an outcome waits for its delivery the stored callback still belongs to that video.
    bool ready = pendingDeliveries_ == 0 && RewardVideoIsReady();
    if (displayMessage) displayMessage(ready);
    if (!ready) {
        Info("广告没有准备好!!");
        return;
    }
    // The callback and the cleared flag must be in place before the show, since a provider could
    // report back from inside it. Without the reset, a reward from the previous video would count
    // for this one.
    watchAdEndCallBack_ = std::move(watchAdEndCallBack);
    rewardReceived_ = false;
    ads_->ShowRewardedAd(adUnitId_);
}

void RewardedAdService::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
    retryAttempt_ = 0;
    Info("加载广告");
    FireLoad(true);
}

void RewardedAdService::OnRewardedAdLoadFailedEvent(const std::string&, const AdError& error) {
    FireLoad(false);
    ++retryAttempt_;
    // The wait doubles with each failure in a row: 2 seconds after the first, 4 after the second,
    // and 64 from the sixth on. The cap also keeps the shift in range however long the failures
    // last; a successful load resets the count.
    float delay = float(1 << std::min(6, retryAttempt_));
    CallAfter(delay, [this] { LoadRewardedAd(); });
    Info("广告加载失败 : {0} + {1}", error.code, error.message);
}

void RewardedAdService::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {
    Info("广告开始播放");
}

void RewardedAdService::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {
    Info("玩家点击了广告");
}

void RewardedAdService::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo& info) {
    Info("付费广告收入。使用这个回调来跟踪用户收益。{0}", info.Describe());
}

void RewardedAdService::OnRewardedAdHiddenEvent(const std::string&, const AdInfo& info) {
    Info("主动用户关闭广告 {0}", info.Describe());
    // This relies on the reward event arriving before the hidden one. The outcome is passed by
    // value, so later changes to the flag do not reach the waiting delivery.
    ScheduleDelivery(rewardReceived_, !rewardReceived_);
    LoadRewardedAd();
}

void RewardedAdService::OnRewardedAdFailedToDisplayEvent(const std::string&, const AdError&, const AdInfo& info) {
    // Nothing was earned, but the player did not close the video either, so closedEarly stays
    // false and an error logged by the requester still counts as a fault.
    ScheduleDelivery(false, false);
    Info("广告播放失败 {0}", info.Describe());
    CallAfter(kReloadAfterDisplayFailure, [this] { LoadRewardedAd(); });
}

void RewardedAdService::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&, const AdInfo& info) {
    // Only noted here; the requester hears of it once the ad is hidden.
    rewardReceived_ = true;
    Info("观看广告成功, 用户获得奖励 {0}", info.Describe());
}

void RewardedAdService::ScheduleDelivery(bool outcome, bool closedEarly) {
    // Raised now and lowered in Deliver, so ShowAutoAd refuses a new video for the 0.1 seconds
    // between and cannot replace the callback still owed this outcome.
    ++pendingDeliveries_;
    CallAfter(kDeliveryDelay, [this, outcome, closedEarly] { Deliver(outcome, closedEarly); });
}

void RewardedAdService::Deliver(bool outcome, bool closedEarly) {
    // Lowered before the callback runs, so the requester may ask for another video from inside it.
    --pendingDeliveries_;
    // Taken out first, because the callback may store a new one through ShowAutoAd. The member is
    // then set to null, as a moved-from std::function has no specified content.
    std::function<void(bool)> callback = std::move(watchAdEndCallBack_);
    watchAdEndCallBack_ = nullptr;
    if (!callback) return;
    try {
        // The requester logs an error for an ad that pays nothing; when the player closed it
        // early, that was the player's choice and no fault.
        std::optional<engine::Log::NotAFault> choice;
        // The marker exists only for an early close and ends with the try block, so it covers just
        // what the callback logs.
        if (closedEarly) choice.emplace();
        callback(outcome);
    } catch (const std::exception& e) {
        engine::Log::Error("The outcome handler of a rewarded video failed: {}", e.what());
    }
}

void RewardedAdService::CallAfter(float seconds, std::function<void()> call) {
    // Ads run on real time, whatever the game's speed; the call ends with this object.
    timers_.DelayedCall(seconds, std::move(call), this).SetUnscaled();
}

void RewardedAdService::FireLoad(bool loaded) {
    // Sent for successes and failures alike, so listeners hear false again after every failed
    // retry.
    events_.Fire(this, RewardVideoLoadEventArgs::Create(loaded));
}

}  // namespace Varnok
