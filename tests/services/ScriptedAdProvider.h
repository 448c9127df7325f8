#pragma once
// An ad service whose every notification the test sends by hand.

#include <string>
#include <vector>

#include "services/AdProvider.h"

namespace Varnok::testing {

/// Records what it was asked and lets the test play the ad service's part, in any order.
class ScriptedAdProvider final : public IAdProvider {
public:
    std::string sdkKey;
    std::function<void()> initialized;
    RewardedAdHandlers handlers;
    std::vector<std::string> loads;  // the unit of every load request
    std::vector<std::string> shows;
    bool ready = false;

    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void Initialize(std::function<void()> completed) override { initialized = std::move(completed); }
    void SetRewardedHandlers(RewardedAdHandlers h) override { handlers = std::move(h); }
    void LoadRewardedAd(const std::string& unit) override { loads.push_back(unit); }
    bool IsRewardedAdReady(const std::string&) const override { return ready; }
    void ShowRewardedAd(const std::string& unit) override {
        shows.push_back(unit);
        ready = false;
    }
    void AddImpressionListener(std::function<void(const AdInfo&)>) override {}

    // The service's side of the story.
    AdInfo info{"REWARDED", "scripted", "c-1", 0.5};
    std::string Unit() const { return loads.empty() ? std::string() : loads.back(); }
    void CompleteInitialisation() { initialized(); }
    void Loaded() {
        ready = true;
        handlers.loaded(Unit(), info);
    }
    void LoadFails(int code) { handlers.loadFailed(Unit(), {code, "no fill"}); }
    void Watched() {
        handlers.displayed(Unit(), info);
        handlers.revenuePaid(Unit(), info);
        handlers.receivedReward(Unit(), {"coins", 1}, info);
        handlers.hidden(Unit(), info);
    }
    void ClosedEarly() {
        handlers.displayed(Unit(), info);
        handlers.clicked(Unit(), info);
        handlers.hidden(Unit(), info);
    }
    void DisplayFails() { handlers.failedToDisplay(Unit(), {-5, "cannot show"}, info); }
};

}  // namespace Varnok::testing
