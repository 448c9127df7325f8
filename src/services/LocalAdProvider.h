#pragma once
// The game's own rewarded "ad": a five-second full-screen card with a countdown.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "services/AdProvider.h"

namespace Varnok {

/// What a screen needs to draw the card: whether it shows, how long it has run and how long is left.
struct AdCard {
    bool showing = false;
    float elapsed = 0;      // seconds since it appeared, for its animation
    float secondsLeft = 0;  // until the reward; the countdown shows this rounded up
    float duration = 0;
};

/// Stands in for an ad service: a load takes a short simulated time, a shown ad is a card that
/// lasts five seconds and blocks input, and closing it early earns nothing. Its notifications run
/// from Update, never inside the call that caused them, as an outside service's would. Faults can
/// be scripted, for tests and for the driver.
class LocalAdProvider final : public IAdProvider {
public:
    static constexpr float kDefaultLoadSeconds = 1.5f;
    static constexpr float kShowSeconds = 5;

    explicit LocalAdProvider(float loadSeconds = kDefaultLoadSeconds) : loadSeconds_(loadSeconds) {}

    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void Initialize(std::function<void()> completed) override;
    void SetRewardedHandlers(RewardedAdHandlers handlers) override { handlers_ = std::move(handlers); }
    void LoadRewardedAd(const std::string& unit) override;
    bool IsRewardedAdReady(const std::string& unit) const override;
    void ShowRewardedAd(const std::string& unit) override;
    void AddImpressionListener(std::function<void(const AdInfo&)> listener) override;

    /// Advances loads and the card by real (unscaled) seconds and sends what became due.
    void Update(float seconds);

    // The card, for the screen that draws it.
    AdCard Card() const;
    bool BlocksInput() const { return showing_; }
    /// The player closes the card before the countdown ends: the ad is hidden without a reward.
    void CloseEarly();
    /// Called with true when the card appears and false when it goes, so a screen can cover the game.
    void SetCardListener(std::function<void(bool showing)> listener) { cardListener_ = std::move(listener); }

    // Scripted faults.
    /// The next `count` loads fail with `error`.
    void FailNextLoads(int count, AdError error = {-1, "no fill"});
    /// The next show fails to display with `error`.
    void FailNextShow(AdError error = {-2, "display failed"});

    bool Initialized() const { return initialized_; }
    bool Loading() const { return loading_; }

private:
    void Notify(std::function<void()> notice) { notices_.push_back(std::move(notice)); }
    void FinishLoad();
    void EndCard(bool watched);
    void ShowCard(bool showing);
    AdInfo Info() const;

    float loadSeconds_;
    std::string sdkKey_;
    RewardedAdHandlers handlers_;
    std::vector<std::function<void(const AdInfo&)>> impressionListeners_;
    std::function<void(bool)> cardListener_;
    std::deque<std::function<void()>> notices_;

    bool initialized_ = false;
    bool loading_ = false, loaded_ = false, showing_ = false;
    std::string unit_;
    // Whole microseconds, so that frame times add up exactly.
    std::int64_t loadLeftUs_ = 0, shownUs_ = 0;
    int adNumber_ = 0;
    int failLoads_ = 0;
    AdError loadError_;
    bool failShow_ = false;
    AdError showError_;
};

}  // namespace Varnok
