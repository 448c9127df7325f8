// The watch-ads campaign: each ad watched of the player's own accord extends a double-revenue buff
// and counts toward one daily reward, separately for each game mode.

#include <algorithm>

#include "config/ConfigKeys.h"
#include "engine/core/Log.h"
#include "framework/events/ScreenEvents.h"
#include "framework/events/ShopEvents.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/PlayerTime.h"

namespace Varnok {

namespace {

// Keeps an ad count, a claimed flag and a buff end time per mode in userData_, and changes them
// when an ad succeeds or the reward is claimed. WatchAdCampaignAd sends the request through
// WatchAd, and its success callback raises the count, extends the buff and then fires the refresh
// event. ClaimWatchAdReward compares the count with the configured need, grants the reward and
// sets the flag. Counts and flags sit under the day's key, so a new day starts from zero without a
// reset step.
constexpr int kCrateAdsTracked = 3;  // the ads of a day that are reported one by one
constexpr int kBoxItemType = 2;

// The item type of a reward text's first part, or 0.
int FirstItemType(const std::string& reward) {
    try {
        // "2_7_1" gives 2. Without an underscore, find returns npos and the whole text is parsed.
        // Text that does not start with a number makes stoi throw, which ends as 0.
        return std::stoi(reward.substr(0, reward.find('_')));
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

bool DataPlayer::IsInAdCampaignDoubleBuff(int mode) const {
    return PlayerTime::NowTicks() < GetBuffEndTicks(mode);
}

// A mode with no entry reads as 0, which lies before any current time, so the buff counts as off.
std::int64_t DataPlayer::GetBuffEndTicks(int pattern) const {
    const auto* end = userData_->userAdCampaignBuffEndTicks.Get(pattern);
    return end ? *end : 0;
}

void DataPlayer::WatchAdCampaignAd(int pattern) {
    std::string placement = GetAdCampainAdId(pattern);
    WatchAd(
        placement, "AdCampaign",
        [this, pattern, placement](EnumWatchAdType watchAdType) {
            auto* track = PlayerServices::Track();
            if (track && watchAdType == EnumWatchAdType::RealAd) track->AdRewardEvent(placement);
            if (track) track->AdcampAdEvent();
            AddWatchAdCount(pattern);
            AddBuffEndTicks(pattern);
            // The count is read after AddWatchAdCount, so it includes this ad: ads 1, 2 and 3 of
            // the day are reported and the fourth is not.
            if (int count = GetWatchAdCount(pattern); track && count <= kCrateAdsTracked)
                track->AdcampCrateNEvent(count);
            // Fired last, so that listeners who read the count and the buff end see the new
            // values.
            PlayerServices::Fire(this, ActivityAdCampRefreshEventArgs::Create());
        },
        {}, "");
}

std::string DataPlayer::GetAdCampainAdId(int pattern) const {
    const auto& config = PlayerServices::Config();
    switch (pattern) {
        case 0:
            return ConfigKeys::kAdcampMainPlacement.Get(config);
        case 1:
            return ConfigKeys::kAdcampEventPlacement.Get(config);
        case 2:
            return ConfigKeys::kAdcampVillagePlacement.Get(config);
        default:
            engine::Log::Error("xxx");
            return {};
    }
}

// Looks up without inserting. Null means no entry for this mode today, which the readers treat as
// count 0 and not claimed.
const std::pair<int, bool>* DataPlayer::TodayAdCampaign(int pattern) const {
    const auto* today = userData_->userAdCampaignWatchAdCount.Get(PlayerTime::TodayKey());
    return today ? today->Get(pattern) : nullptr;
}

// Unlike the const overload, this one creates the day's and the mode's entry when missing, so it
// belongs in code that is about to write.
std::pair<int, bool>& DataPlayer::TodayAdCampaign(int pattern) {
    return userData_->userAdCampaignWatchAdCount[PlayerTime::TodayKey()][pattern];
}

int DataPlayer::GetWatchAdCount(int pattern) const {
    const auto* today = TodayAdCampaign(pattern);
    return today ? today->first : 0;
}

void DataPlayer::AddWatchAdCount(int pattern) {
    auto& today = TodayAdCampaign(pattern);
    today.first = PlayerServices::SumInt32(today.first, 1);
}

int DataPlayer::GetClaimNeedWatchAdCount() const {
    return ConfigKeys::kAdcampBoxNeedValue.Get(PlayerServices::Config());
}

bool DataPlayer::IsWatchAdRewardClaimed(int pattern) const {
    const auto* today = TodayAdCampaign(pattern);
    return today && today->second;
}

void DataPlayer::RecordWatchAdRewawrdClaimed(int pattern) {
    TodayAdCampaign(pattern).second = true;
}

void DataPlayer::ClaimWatchAdReward(int pattern) {
    int count = GetWatchAdCount(pattern);
    int need = GetClaimNeedWatchAdCount();
    // Reaching the need exactly is enough: with a need of 5, a count of 4 is turned away and 5
    // passes.
    if (count < need) {
        engine::Log::Error("看广告数不足以领取奖励，watchAdCount:{0},needCount:{1}", count, need);
        return;
    }
    std::string reward = GetAdCampainRewardConfig(pattern);
    AddReward(reward);
    // The grant queued the box's opening screen; this lets it show.
    if (FirstItemType(reward) == kBoxItemType) PlayerServices::Fire(this, ShowPopUIEventArgs::Create());
    // Set before the refresh event, so that a listener asking IsWatchAdRewardClaimed already gets
    // true.
    RecordWatchAdRewawrdClaimed(pattern);
    PlayerServices::Fire(this, ActivityAdCampRefreshEventArgs::Create());
}

std::string DataPlayer::GetAdCampainRewardConfig(int pattern) const {
    const auto& config = PlayerServices::Config();
    switch (pattern) {
        case 0:
            return ConfigKeys::kAdcampRewardMain.Get(config);
        case 1:
            return ConfigKeys::kAdcampRewardEvent.Get(config);
        case 2:
            return ConfigKeys::kAdcampRewardVillage.Get(config);
        default:
            engine::Log::Error("xx");
            return {};
    }
}

// Extends from the later of now and the current end, then caps the result at now plus the limit.
// With 30 minutes per ad and a limit of 60, a buff with 10 minutes left goes to 40, and the next
// ad at that moment gives 60 instead of 70. An expired buff starts again from now, so the idle
// time is not charged.
void DataPlayer::AddBuffEndTicks(int pattern) {
    std::int64_t now = PlayerTime::NowTicks();
    // The minutes are widened to 64 bits before the multiplication, since a tick count soon
    // exceeds an int.
    std::int64_t add = std::int64_t(GetAdCampainIncreaseMinutes()) * PlayerTime::kTicksPerMinute;
    std::int64_t ceiling = now + std::int64_t(GetAdCampainLimitMinutes()) * PlayerTime::kTicksPerMinute;
    userData_->userAdCampaignBuffEndTicks.insert_or_assign(
        pattern, std::min(std::max(now, GetBuffEndTicks(pattern)) + add, ceiling));
}

int DataPlayer::GetAdCampainIncreaseMinutes() const {
    return ConfigKeys::kAdcampDurationAdd.Get(PlayerServices::Config());
}

int DataPlayer::GetAdCampainLimitMinutes() const {
    return ConfigKeys::kAdcampDurationMax.Get(PlayerServices::Config());
}

}  // namespace Varnok
