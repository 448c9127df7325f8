// Offline profit: the online stamp, the minutes away that count, coins per minute and the claims.

#include <algorithm>
#include <cmath>

#include "config/ConfigKeys.h"
#include "config/ProductionData.h"
#include "engine/core/Log.h"
#include "framework/events/ScreenEvents.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/PlayerTime.h"

namespace Varnok {

namespace {

constexpr int kOfflineManagerSkill = 17;

// An overflowed value is held in its big integer, which has no fraction. Otherwise the float is
// cut toward zero, so 12.9 gives 12.
engine::BigInt WholePart(const BIorF& value) {
    return value.Overflowed() ? value.bi : BIorF(std::trunc(value.f)).bi;
}

}  // namespace

// While a reward waits, the stamp of its mode stands still, so the time away is still measured
// from the moment the player left.
void DataPlayer::OnlineUpdate() {
    int mode = userData_->modeType;
    if (const bool* waiting = userData_->userOfflineRewardExist.Get(mode); waiting && *waiting) return;
    userData_->userOfflineTicks.insert_or_assign(mode, PlayerTime::NowTicks());
}

void DataPlayer::SetOfflineReward(int partternId, bool isExist) {
    userData_->userOfflineRewardExist.insert_or_assign(partternId, isExist);
}

// The time before the threshold is taken off, not just tested, and the rest is capped. With a
// threshold of 5 minutes and a cap of 120, being away 3 minutes gives 0, 65 gives 60, and 300
// gives 120. The result keeps fractions of a minute.
double DataPlayer::GetOfflineMinutes(int patternId) const {
    const std::int64_t* stamp = userData_->userOfflineTicks.Get(patternId);
    if (!stamp) return 0;
    std::int64_t away = PlayerTime::NowTicks() - *stamp;
    // A stamp ahead of the clock also ends here, so the result is never negative.
    if (away <= 0) return 0;
    away -= std::int64_t(GetOfflineProfitBeginMinutes()) * PlayerTime::kTicksPerMinute;
    if (away < 1) return 0;
    std::int64_t most = std::int64_t(GetOfflineProfitMaxAddMinutes()) * PlayerTime::kTicksPerMinute;
    return double(std::min(away, most)) / double(PlayerTime::kTicksPerMinute);
}

int DataPlayer::GetOfflineProfitBeginMinutes() const {
    return ConfigKeys::kOfflineRewardOnTimeMin.Get(PlayerServices::Config());
}

// The privilege value is in whole hours: 2.5 is cut to 2 and adds 120 minutes to the configured
// cap.
int DataPlayer::GetOfflineProfitMaxAddMinutes() const {
    int minutes = ConfigKeys::kOfflineRewardOnTimeMax.Get(PlayerServices::Config());
    const Privilege* extra = userData_->userPrivilegeInfo.Get(int(EnumPrivilegeType::OfflineRevenueNormalAddition));
    if (extra && extra->isActive) {
        float hours = std::trunc(extra->value.f);
        // 35,000,000 hours make 2,100,000,000 minutes, which still fits an int. Testing the hours
        // first keeps both the cast and the product in range.
        int added = hours >= 35'000'000.0f || extra->value.Overflowed() ? 2'100'000'000 : int(hours) * 60;
        minutes = PlayerServices::SumInt32(minutes, added);
    }
    return minutes;
}

engine::BigInt DataPlayer::GetAllCatRevenue() const {
    const auto* stage = StageData();
    if (!stage) return {};
    return FishingCatRevenue() * stage->fishingCatAmount + FeedCatRevenue() * stage->feedCatAmount;
}

// Machine revenue is cut to whole coins before the cats are added. Without stage data the revenue
// is zero, and so is any offline profit built on it.
engine::BigInt DataPlayer::GetAllMachineOneMinuteRevenue() const {
    const auto* stage = StageData();
    if (!stage) return {};
    return WholePart(stage->allMachineRevenue) + GetAllCatRevenue();
}

// Sums the multiples of all stages up to the current one, not just the last: 1, 2 and 3 give 6 at
// stage 3. A stage id below 1 counts as stage 1, and a stage without a row adds nothing.
int DataPlayer::AddStageAddition() const {
    const auto* stages = PlayerServices::Module<DataStageTable>();
    if (!stages) return 0;
    int sum = 0;
    for (int id = 1; id <= std::max(userData_->stageId, 1); ++id)
        if (const auto* stage = stages->GetStageTableData(id)) sum += stage->Row().RevenueMultiple;
    return sum;
}

// The three parts multiply, so 6 from the stages, 2 from the campaign and 1.5 from the manager
// give 18, and a zero in any of them makes the profit zero. The campaign part is a fixed 2 here,
// not the configured multiple used by AddAdCampaignAddition.
float DataPlayer::GetAllProfitAddition() const {
    float stage = float(AddStageAddition());
    float campaign = IsInAdCampaignDoubleBuff(0) ? 2.0f : 1.0f;
    float manager = GetManagerSkillPower(kOfflineManagerSkill, -1).f;
    engine::Log::Info("【离线加成】stage加成:{0}, adcamp加成:{1}，经理加成:{2}", stage, campaign, manager);
    return stage * campaign * manager;
}

float DataPlayer::GetOfflineConfigMultiple() const {
    return ConfigKeys::kOfflineRewardMultiple.Get(PlayerServices::Config());
}

// The fraction is cut once, after all factors are in. At 1000 coins a minute, an addition of 6, a
// multiple of 0.5 and 30 minutes, the profit is 90000. The claim multiple is applied later, in
// GetOfflineProfit.
engine::BigInt DataPlayer::GetBaseOfflineProfit(int /*patternId*/, double offlineMinutes) const {
    engine::BigInt perMinute = GetAllMachineOneMinuteRevenue();
    float addition = GetAllProfitAddition();
    float multiple = GetOfflineConfigMultiple();
    BIorF profit = BIorF(perMinute) * BIorF(addition) * BIorF(multiple) * BIorF(float(offlineMinutes));
    engine::BigInt whole = WholePart(profit);
    engine::Log::Info("【基础离线收益】 : {0},所有机器：{1}，加成:{2},倍率：{3},离线时间：{4}", whole.ToString(),
                      perMinute.ToString(), addition, multiple, offlineMinutes);
    return whole;
}

// Either the profit form opens with the mode and minutes, or, with no time to pay, the pop-up
// event is fired in its place. During a guide neither happens.
void DataPlayer::EndOffline() {
    if (links.isGuiding && links.isGuiding()) return;
    int mode = userData_->modeType;
    double minutes = GetOfflineMinutes(mode);
    if (minutes <= 0) {
        PlayerServices::Fire(this, ShowPopUIEventArgs::Create());
        return;
    }
    // The argument goes in as a base class pointer, because std::any hands a value back only under
    // the exact type it was stored with.
    if (engine::FormManager* ui = GameEntry::UI())
        UIExtension::OpenUIForm(*ui, EnumUIForm::UIOfflineProfitForm,
                                std::any(static_cast<UIFormArgument*>(UIOfflineProfitParam::Create(mode, minutes))));
}

// All three kinds of claim end here, with a multiple of 1, 2 or 3.
void DataPlayer::GetOfflineProfit(int multiple, int patternId, double offlineMinutes) {
    engine::BigInt total = GetBaseOfflineProfit(patternId, offlineMinutes) * multiple;
    engine::Log::Info("最终离线收益 : {0}， 倍率：{1}", total.ToString(), multiple);
    AddCoin(total, true);
    // The flag must be cleared before OnlineUpdate, which leaves the stamp alone while a reward
    // waits. In the other order the current mode would keep its old stamp, and the time just paid
    // would count again.
    SetOfflineReward(patternId, false);
    OnlineUpdate();
}

void DataPlayer::GetProfitDirectly(int patternId, double offlineMinutes) {
    GetOfflineProfit(1, patternId, offlineMinutes);
}

void DataPlayer::GetProfitWithAd(int patternId, double offlineMinutes, const std::function<void()>& callback) {
    std::string adId = GetOfflineAdId(patternId);
    engine::Ref<DataPlayer> self(this);
    WatchAd(
        adId, "offline",
        [self, adId, patternId, offlineMinutes, callback](EnumWatchAdType way) {
            // The callback runs when the ad is over, and the player object may be gone by then.
            if (!self) return;
            // A plain or diamond claim made while the video played has already paid this time away.
            const bool* waiting = self->userData_->userOfflineRewardExist.Get(patternId);
            // A mode with no flag at all is treated as already claimed, so the reward must have
            // been marked with SetOfflineReward before this point.
            if (!waiting || !*waiting) {
                engine::Log::Warning("The offline reward was claimed while its ad played; the ad pays nothing.");
                return;
            }
            // Only a real ad is tracked, but the other ways of passing the ad step earn the double
            // profit too.
            if (way == EnumWatchAdType::RealAd)
                if (auto* track = PlayerServices::Track()) track->AdRewardEvent(adId);
            self->GetOfflineProfit(2, patternId, offlineMinutes);
            if (callback) callback();
        },
        {}, "");
}

// TryCostDiamond takes the price before it runs the success callback, and it does so before
// returning, so the lambda can hold a plain this. If the balance is short, nothing is claimed and
// the reward keeps waiting.
void DataPlayer::GetProfitWithDiamond(int patternId, double offlineMinutes, const std::function<void()>& callback) {
    int price = NoAds() ? GetOfflineProfitCostDiamondWithNoad() : GetOfflineProfitCostDiamondWithoutNoad();
    TryCostDiamond(price, "offline",
                   [this, patternId, offlineMinutes, callback] {
                       GetOfflineProfit(3, patternId, offlineMinutes);
                       if (callback) callback();
                   },
                   {});
}

int DataPlayer::GetOfflineProfitCostDiamondWithNoad() const {
    return ConfigKeys::kOfflineRewardDiamondCostNoAds.Get(PlayerServices::Config());
}

int DataPlayer::GetOfflineProfitCostDiamondWithoutNoad() const {
    return ConfigKeys::kOfflineRewardDiamondCost.Get(PlayerServices::Config());
}

// Each of the three modes has its own placement, so a new mode needs a case here before its ad
// claim can work.
std::string DataPlayer::GetOfflineAdId(int patternId) const {
    switch (patternId) {
        case 0:
            return ConfigKeys::kOfflineDoubleRewardMainPlacement.Get(PlayerServices::Config());
        case 1:
            return ConfigKeys::kOfflineDoubleRewardEventPlacement.Get(PlayerServices::Config());
        case 2:
            return ConfigKeys::kOfflineDoubleRewardVillagePlacement.Get(PlayerServices::Config());
        default:
            engine::Log::Error("xxx");
            return "";
    }
}

}  // namespace Varnok
