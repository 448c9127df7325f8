#pragma once
// The second analytics service, which records the revenue of every ad impression by itself.

#include <memory>

#include "services/AdProvider.h"
#include "services/Journal.h"
#include "services/SceneService.h"

namespace Varnok {

/// The revenue analytics service: initialised once, then fed by the ad service's impressions.
class IAdRevenueAnalytics {
public:
    virtual ~IAdRevenueAnalytics() = default;
    virtual void Initialize() = 0;
    virtual void SubscribeToAdImpressions(IAdProvider& ads) = 0;
};

/// The stand-in: one journal line when started and one per impression (never the ad unit).
class LocalAdRevenueAnalytics final : public IAdRevenueAnalytics {
public:
    explicit LocalAdRevenueAnalytics(std::shared_ptr<ServiceJournal> journal) : journal_(std::move(journal)) {}
    void Initialize() override;
    void SubscribeToAdImpressions(IAdProvider& ads) override;

private:
    std::shared_ptr<ServiceJournal> journal_;
};

/// Starts the revenue analytics when the scene starts; the game sends it nothing else.
class AdRevenueAnalytics final : public SceneService<AdRevenueAnalytics> {
public:
    void Start();

private:
    friend class SceneService<AdRevenueAnalytics>;
    AdRevenueAnalytics(std::shared_ptr<IAdRevenueAnalytics> analytics, std::shared_ptr<IAdProvider> ads)
        : analytics_(std::move(analytics)), ads_(std::move(ads)) {}

    std::shared_ptr<IAdRevenueAnalytics> analytics_;
    std::shared_ptr<IAdProvider> ads_;
};

}  // namespace Varnok
