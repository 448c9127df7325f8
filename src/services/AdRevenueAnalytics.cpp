#include "services/AdRevenueAnalytics.h"

namespace Varnok {

void LocalAdRevenueAnalytics::Initialize() {
    journal_->Append("revenue", "initialize");
}

void LocalAdRevenueAnalytics::SubscribeToAdImpressions(IAdProvider& ads) {
    // The journal is shared, so the listener stays valid however long the ad service keeps it.
    ads.AddImpressionListener([journal = journal_](const AdInfo& info) {
        journal->Append("revenue", "ad_impression",
                        {{"format", info.format}, {"network", info.networkName}, {"revenue", info.revenue}});
    });
}

void AdRevenueAnalytics::Start() {
    analytics_->Initialize();
    analytics_->SubscribeToAdImpressions(*ads_);
}

}  // namespace Varnok
