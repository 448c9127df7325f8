// Rewarded-ad requests: the no-ads privilege or an ad ticket stands in for the video.

#include "engine/core/Log.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "services/RewardedAdService.h"

namespace Varnok {

// Tries three sources in a fixed order: the no-ads privilege, then one ad ticket, then a video
// from the ad service. The first two call successCallback before this method returns, while the
// video answers through the lambda given to ShowAutoAd. The EnumWatchAdType argument tells the
// caller which source answered. Star-pass mission progress is added ahead of successCallback on
// each of these paths.
void DataPlayer::WatchAd(const std::string& adId, const std::string& position,
                         const std::function<void(EnumWatchAdType)>& successCallback,
                         const std::function<void()>& failCallback, const std::string& tip) {
    if (auto* track = PlayerServices::Track()) track->AdClickEvent(adId);
    if (adId.empty()) engine::Log::Error("广告id配置为空，请加上正式数据");
    auto countWatch = [this] { AddStarPassMissionExp(EnumStarPassMissionType::WatchAd, 1); };
    if (NoAds()) {
        countWatch();
        if (successCallback) successCallback(EnumWatchAdType::Noad);
        return;
    }
    if (userData_->adTicket > 0) {
        if (auto* track = PlayerServices::Track()) track->UseAdTicketEvent(position, 1);
        countWatch();
        // The ticket is paid as a reward with a count of -1, before the caller's callback runs.
        AddReward(int(EnumItemType::Currency), int(EnumCurrencyType::AdTicket), engine::BigInt(-1), 1);
        if (successCallback) successCallback(EnumWatchAdType::AdTicketSkip);
        return;
    }
    auto* ads = RewardedAdService::instance.Get();
    if (!ads) {
        engine::Log::Warning("No ad service runs, so the ad request '{}' gets no answer.", adId);
        return;
    }
    // The answer may come after this call has returned, so the lambda holds a Ref it can test and
    // its own copies of the strings and callbacks.
    engine::Ref<DataPlayer> self(this);
    ads->ShowAutoAd(adId, [self, adId, tip, successCallback, failCallback](bool rewarded) {
        auto* track = PlayerServices::Track();
        if (rewarded) {
            if (track) track->AdSuccessEvent(adId);
            if (self) self->AddStarPassMissionExp(EnumStarPassMissionType::WatchAd, 1);
            if (successCallback) successCallback(EnumWatchAdType::RealAd);
            if (track) track->AdRewardEvent(adId);
            return;
        }
        if (track) track->AdFailEvent(adId);
        engine::Log::Error("watch ad fail, adId = {}, tip = {}", adId, tip);
        if (failCallback) failCallback();
    });
}

}  // namespace Varnok
