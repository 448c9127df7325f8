/*
 * Plays a rewarded ad service on the time passed to Update. Load and show requests change the
 * state at once, while their results are queued as notices that Update runs after it has advanced
 * the load and the card. Only the card listener is called directly. One ad and one unit are held
 * at a time, and nothing here locks, so calls must come from one thread.
 */
#include "services/LocalAdProvider.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"

namespace Varnok {

namespace {
constexpr std::int64_t kShowUs = std::int64_t(LocalAdProvider::kShowSeconds * 1'000'000);
// NaN, infinite, zero and negative times count as 0, so they cannot move a timer; 1.5 seconds
// become 1,500,000.
std::int64_t Microseconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? std::llround(double(seconds) * 1e6) : 0;
}
}  // namespace

void LocalAdProvider::Initialize(std::function<void()> completed) {
    if (sdkKey_.empty()) engine::Log::Warning("The ad service starts without an SDK key.");
    // No ad is ready until this notice has run, even if a load has already finished.
    Notify([this, completed = std::move(completed)] {
        initialized_ = true;
        if (completed) completed();
    });
}

void LocalAdProvider::LoadRewardedAd(const std::string& unit) {
    // A running load wins over a request for any unit. A finished ad is kept for the same unit and
    // dropped for another.
    if (loading_ || (loaded_ && unit == unit_)) return;
    unit_ = unit;
    loaded_ = false;
    loading_ = true;
    loadLeftUs_ = Microseconds(loadSeconds_);
}

bool LocalAdProvider::IsRewardedAdReady(const std::string& unit) const {
    return initialized_ && loaded_ && !showing_ && unit == unit_;
}

void LocalAdProvider::ShowRewardedAd(const std::string& unit) {
    AdInfo info = Info();
    if (!IsRewardedAdReady(unit) || failShow_) {
        bool scripted = failShow_;
        // A scripted error takes precedence over the missing ad and is used up here, whether or
        // not an ad was ready.
        AdError error = scripted ? showError_ : AdError{-3, "no ad is loaded"};
        failShow_ = false;
        if (scripted) loaded_ = false;  // a failed display spends the ad, as a real one would
        Notify([this, unit, error, info] {
            if (handlers_.failedToDisplay) handlers_.failedToDisplay(unit, error, info);
        });
        return;
    }
    loaded_ = false;
    // Reset before ShowCard, because the card listener runs inside it and may read Card.
    shownUs_ = 0;
    ShowCard(true);
    Notify([this, unit, info] {
        if (handlers_.displayed) handlers_.displayed(unit, info);
        if (handlers_.revenuePaid) handlers_.revenuePaid(unit, info);
        for (const auto& listener : impressionListeners_) listener(info);
    });
}

void LocalAdProvider::AddImpressionListener(std::function<void(const AdInfo&)> listener) {
    if (listener) impressionListeners_.push_back(std::move(listener));
}

void LocalAdProvider::Update(float seconds) {
    std::int64_t us = Microseconds(seconds);
    if (loading_) {
        loadLeftUs_ -= us;
        if (loadLeftUs_ <= 0) FinishLoad();
    }
    if (showing_) {
        shownUs_ += us;
        if (shownUs_ >= kShowUs) EndCard(true);
    }
    // Notices queued by the notices themselves wait for the next frame. An empty deque still
    // allocates, so an idle frame makes none.
    if (notices_.empty()) return;
    // Swapping first keeps the loop valid when a notice calls back into this object and queues
    // more.
    std::deque<std::function<void()>> due;
    due.swap(notices_);
    for (auto& notice : due) {
        try {
            notice();
        } catch (const std::exception& e) {
            engine::Log::Error("An ad notification failed: {}", e.what());
        }
    }
}

void LocalAdProvider::FinishLoad() {
    // Cleared before the notice is queued, so the handler can request the next load. After
    // FailNextLoads(2), two loads fail here and the third succeeds.
    loading_ = false;
    std::string unit = unit_;
    if (failLoads_ > 0) {
        --failLoads_;
        Notify([this, unit, error = loadError_] {
            if (handlers_.loadFailed) handlers_.loadFailed(unit, error);
        });
        return;
    }
    loaded_ = true;
    ++adNumber_;
    Notify([this, unit, info = Info()] {
        if (handlers_.loaded) handlers_.loaded(unit, info);
    });
}

void LocalAdProvider::EndCard(bool watched) {
    // Copied before ShowCard, whose listener may request a load that changes unit_.
    std::string unit = unit_;
    AdInfo info = Info();
    ShowCard(false);
    Notify([this, unit, info, watched] {
        // The reward goes out before the hidden notice, because RewardedAdService settles the
        // outcome when the ad is hidden.
        if (watched && handlers_.receivedReward) handlers_.receivedReward(unit, AdReward{"reward", 1}, info);
        if (handlers_.hidden) handlers_.hidden(unit, info);
    });
}

void LocalAdProvider::CloseEarly() {
    if (!showing_) return;
    EndCard(false);
}

void LocalAdProvider::ShowCard(bool showing) {
    showing_ = showing;
    if (cardListener_) cardListener_(showing);
}

AdCard LocalAdProvider::Card() const {
    if (!showing_) return {};
    float elapsed = float(double(shownUs_) / 1e6);
    // After 1,250,000 microseconds the card reports 1.25 seconds elapsed and 3.75 left.
    return {true, elapsed, float(double(std::max<std::int64_t>(kShowUs - shownUs_, 0)) / 1e6), kShowSeconds};
}

void LocalAdProvider::FailNextLoads(int count, AdError error) {
    // A new count replaces what was left of the old one, and a negative count scripts no failures.
    failLoads_ = std::max(count, 0);
    loadError_ = std::move(error);
}

void LocalAdProvider::FailNextShow(AdError error) {
    failShow_ = true;
    showError_ = std::move(error);
}

AdInfo LocalAdProvider::Info() const {
    // The number rises with each successful load, so the first ad is "card-1".
    return {"REWARDED", "local", "card-" + std::to_string(adNumber_), 0};
}

}  // namespace Varnok
