#pragma once
// The rewarded-video ad service the game talks to, by the roles it plays.

#include <functional>
#include <string>

namespace Varnok {

/// What the ad service tells about one ad. The unit it belongs to is passed beside it and is not
/// part of the description, so the description can go to the log.
struct AdInfo {
    std::string format = "REWARDED";
    std::string networkName;
    std::string creativeId;
    double revenue = 0;  // of this impression, in the service's currency

    std::string Describe() const;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

/// The eight notifications of rewarded ads, each with the unit and the ad's information. The
/// service runs them on the main thread. A fully watched ad reports the reward, then hidden; an
/// ad closed early reports hidden alone.
struct RewardedAdHandlers {
    std::function<void(const std::string& unit, const AdInfo&)> loaded;
    std::function<void(const std::string& unit, const AdError&)> loadFailed;
    std::function<void(const std::string& unit, const AdInfo&)> displayed;
    std::function<void(const std::string& unit, const AdInfo&)> clicked;
    std::function<void(const std::string& unit, const AdInfo&)> revenuePaid;
    std::function<void(const std::string& unit, const AdInfo&)> hidden;
    std::function<void(const std::string& unit, const AdError&, const AdInfo&)> failedToDisplay;
    std::function<void(const std::string& unit, const AdReward&, const AdInfo&)> receivedReward;
};

/// The ad mediation service: keyed, initialised once, then loading and showing the ads of a unit.
class IAdProvider {
public:
    virtual ~IAdProvider() = default;
    virtual void SetSdkKey(const std::string& key) = 0;
    /// `completed` runs once the service is ready for the handlers and the first load.
    virtual void Initialize(std::function<void()> completed) = 0;
    /// Replaces the rewarded-ad handlers; empty handlers silence the service.
    virtual void SetRewardedHandlers(RewardedAdHandlers handlers) = 0;
    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
    /// Shows the unit's loaded ad, without a placement name or custom data.
    virtual void ShowRewardedAd(const std::string& unit) = 0;
    /// Adds a listener for the revenue of every ad impression, for a revenue analytics service.
    virtual void AddImpressionListener(std::function<void(const AdInfo&)> listener) = 0;
};

}  // namespace Varnok
