#pragma once
// The game's only way to show a rewarded video, with exactly one outcome per video shown.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "services/AdProvider.h"
#include "services/SceneService.h"
#include "services/ServiceKeys.h"

namespace engine {
class EventService;
class TweenManager;
}  // namespace engine

namespace Varnok {

/// Keeps one ad of the game's one ad unit loaded, shows it on request and tells the requester,
/// 0.1 seconds after the video closes or fails to show, whether the reward was earned.
class RewardedAdService final : public SceneService<RewardedAdService> {
public:
    enum class State { NotStarted, Initialising, Running };

    /// What the start-up log reports about the runtime.
    struct Runtime {
        std::string engineVersion;
        int screenWidth = 0;
        int screenHeight = 0;
    };

    static constexpr float kDeliveryDelay = 0.1f;
    static constexpr float kReloadAfterDisplayFailure = 0.01f;

    /// When the scene starts: keys and initialises the ad service.
    void Start();

    /// Shows the loaded video for a feature. `rewardVideoScene` (the feature's placement key) is
    /// taken but not passed on. `displayMessage`, when given, hears at once whether a video was
    /// ready. Without a ready video the requester gets no outcome and an earlier stored callback
    /// is kept; a video is not ready while an outcome waits for its delivery.
    void ShowAutoAd(std::string_view rewardVideoScene, std::function<void(bool)> watchAdEndCallBack,
                    const std::function<void(bool)>& displayMessage = {});
    bool RewardVideoIsReady() const;
    void LoadRewardedAd();
    /// Registers the handlers and requests the first load, once the ad service is initialised.
    void InitializeRewardedAds();

    // Handlers the ad service calls.
    void OnRewardedAdLoadedEvent(const std::string& unit, const AdInfo& info);
    void OnRewardedAdLoadFailedEvent(const std::string& unit, const AdError& error);
    void OnRewardedAdDisplayedEvent(const std::string& unit, const AdInfo& info);
    void OnRewardedAdClickedEvent(const std::string& unit, const AdInfo& info);
    void OnRewardedAdRevenuePaidEvent(const std::string& unit, const AdInfo& info);
    void OnRewardedAdHiddenEvent(const std::string& unit, const AdInfo& info);
    void OnRewardedAdFailedToDisplayEvent(const std::string& unit, const AdError& error, const AdInfo& info);
    void OnRewardedAdReceivedRewardEvent(const std::string& unit, const AdReward& reward, const AdInfo& info);

    State CurrentState() const { return state_; }
    std::int32_t RetryAttempt() const { return retryAttempt_; }
    bool RewardReceived() const { return rewardReceived_; }
    bool HasWatchAdEndCallBack() const { return bool(watchAdEndCallBack_); }
    /// The stored outcome receiver of the ad being shown, empty when none waits.
    const std::function<void(bool)>& WatchAdEndCallBack() const { return watchAdEndCallBack_; }
    /// The ad service's key, read from its setting; never logged.
    const std::string& SDKKey() const { return sdkKey_; }
    /// Outcomes scheduled and not yet delivered.
    int PendingDeliveries() const { return pendingDeliveries_; }

    ~RewardedAdService() override;

private:
    friend class SceneService<RewardedAdService>;
    RewardedAdService(std::shared_ptr<IAdProvider> ads, engine::TweenManager& timers, engine::EventService& events,
                      const ServiceKeys& keys, Runtime runtime);

    /// `closedEarly`: the player closed the video before its reward.
    void ScheduleDelivery(bool outcome, bool closedEarly);
    void Deliver(bool outcome, bool closedEarly);
    void FireLoad(bool loaded);

    std::shared_ptr<IAdProvider> ads_;
    void CallAfter(float seconds, std::function<void()> call);

    engine::TweenManager& timers_;
    engine::EventService& events_;
    std::string sdkKey_;
    std::string adUnitId_;
    Runtime runtime_;

    State state_ = State::NotStarted;
    std::int32_t retryAttempt_ = 0;
    std::function<void(bool)> watchAdEndCallBack_;
    bool rewardReceived_ = false;
    int pendingDeliveries_ = 0;
};

}  // namespace Varnok
