// The balances of the player record: one operation per currency, spending as a negative amount.

#include <cmath>

#include "config/ConfigKeys.h"
#include "config/EconomyRows.h"
#include "config/PassData.h"
#include "config/ProductionData.h"
#include "engine/core/Log.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/GuideEvents.h"
#include "framework/events/MissionEvents.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/missions/DataMission.h"
#include "player/shop/DataShop.h"

namespace Varnok {

namespace {

constexpr int kStageExpansionGuide = 205;
constexpr int kStageExpansionMission = 25;

// A float cut toward zero to an int; values beyond the int range (or NaN) give its nearest end or 0.
int TruncateToInt(float value) {
    // NaN fails both range tests below and its cast to int is undefined, so it has to be caught
    // first.
    if (std::isnan(value)) return 0;
    // As a float this literal rounds up to 2147483648, so the test stops just those large values
    // whose cast would be undefined.
    if (value >= 2147483647.0f) return 2147483647;
    if (value <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(value);
}

}  // namespace

// With isEventFire false only the balance event is left out: a gain still counts for the earn
// mission and still checks the guide. Spending, a negative value, does neither.
void DataPlayer::AddCoin(const engine::BigInt& value, bool isEventFire) {
    if (value.IsZero()) return;
    // Copied before the addition, because the change event carries both the old and the new
    // balance.
    engine::BigInt last = userData_->coin;
    userData_->coin += value;
    if (isEventFire) PlayerServices::Fire(this, PlayerCoinChangeEventArgs::Create(last, userData_->coin));
    if (value.Sign() > 0) {
        PlayerServices::Fire(this, MissionEarnCoinEventArgs::Create(value));
        CheckStageExpansionGuide();
    }
}

// Runs after each gain of coins or cat coins, since either balance may be the last to reach its
// price. It keeps no record of having fired, so it fires again on later gains for as long as all
// the conditions hold.
void DataPlayer::CheckStageExpansionGuide() {
    if (userData_->stageId != 1) return;
    const auto* stages = PlayerServices::Module<DataStageTable>();
    const auto* stage = stages ? stages->GetStageTableData(1) : nullptr;
    if (!stage || userData_->catCoin < stage->Row().StageJellyCost) return;
    // A cost text that does not parse ends the check without a guide.
    auto cost = engine::BigInt::Parse(stage->Row().StageGoldCost);
    if (!cost || userData_->coin < *cost) return;
    // A mission record that does not exist counts as not claimed.
    const auto* missions = PlayerServices::Module<DataMission>();
    if (!missions || !missions->IsMissionRewardReceived(kStageExpansionMission)) return;
    PlayerServices::Fire(this, TriggerGuideEventArgs::Create(kStageExpansionGuide));
}

void DataPlayer::AddDiamond(int value) {
    int last = userData_->diamond;
    userData_->diamond = PlayerServices::SumInt32(last, value);
    PlayerServices::Fire(this, PlayerDiamondChangeEventArgs::Create(last, userData_->diamond));
    // Only spending goes on from here, and an amount of 0 passes through with a deposit of 0.
    if (value > 0) return;
    AddStarPassMissionExp(EnumStarPassMissionType::UseGem, -value);
    float rate = ConfigKeys::kPiggiyBankDepositUsegem.Get(PlayerServices::Config());
    // The amount is widened before abs, as the lowest int has no positive counterpart in 32 bits.
    // Spending 25 at a rate of 0.1 gives 2.5, and 2 is deposited.
    int deposit = TruncateToInt(float(std::abs(std::int64_t(value))) * rate);
    SavePiggyBankDiamond(deposit);
}

void DataPlayer::AddFishCoin(int value) {
    int last = userData_->fishCoin;
    userData_->fishCoin = PlayerServices::SumInt32(last, value);
    if (value > 0) AddStarPassMissionExp(EnumStarPassMissionType::ObtainFishCoin, value);
    PlayerServices::Fire(this, PlayerFishCoinChangeEventArgs::Create(last, userData_->fishCoin));
}

void DataPlayer::AddCatCoin(int value) {
    int last = userData_->catCoin;
    userData_->catCoin = PlayerServices::SumInt32(last, value);
    PlayerServices::Fire(this, PlayerCatCoinChangeEventArgs::Create(last, userData_->catCoin));
    if (value > 0) CheckStageExpansionGuide();
}

// Nails, paint, ad tickets and village coins change without an event, so a screen showing them has
// to read the record again.
void DataPlayer::AddNail(int value) {
    userData_->nail = PlayerServices::SumInt32(userData_->nail, value);
}

void DataPlayer::AddPaint(int value) {
    userData_->paint = PlayerServices::SumInt32(userData_->paint, value);
}

void DataPlayer::AddAdTicket(int value) {
    userData_->adTicket = PlayerServices::SumInt32(userData_->adTicket, value);
}

void DataPlayer::AddVillageCoin(const engine::BigInt& value) {
    userData_->villageCoin += value;
}

// One gain can cross several levels, each taking its own cost off the experience. With 270 gained
// from zero at level 3 and costs of 100 and 150, the player ends at level 5 with 20 left over. At
// the top level a gain is dropped.
void DataPlayer::AddPaseExp(int value) {
    const auto* pass = PlayerServices::Module<DataLumberPass>();
    // Without the pass table the top level is 0, so the return below comes before the table is
    // used.
    int maxLevel = pass ? pass->MaxLevel() : 0;
    UserData& user = *userData_;
    if (user.StarPassLevel >= maxLevel) return;
    int before = user.StarPassLevel;
    user.passExp = PlayerServices::SumInt32(user.passExp, value);
    while (user.StarPassLevel < maxLevel) {
        const LumberPassData* next = pass->GetLumberPassData(user.StarPassLevel + 1);
        if (!next || user.passExp < next->Exp()) break;
        user.StarPassLevel += 1;
        user.passExp -= next->Exp();
        AddStarPassLocationData(user.StarPassLevel);
    }
    // Fired once per call, however many levels were gained.
    if (user.StarPassLevel != before) PlayerServices::Fire(this, StarPassLevelUpEventArgs::Create());
}

// Runs one callback at most, before it returns. A cost of 0 or less is logged and runs neither.
void DataPlayer::TryCostDiamond(int costCount, const std::string& position,
                                const std::function<void()>& successCallback,
                                const std::function<void()>& failCallback) {
    if (costCount <= 0) {
        engine::Log::Error("消耗钻石数应该>0, costCount = {0}", costCount);
        return;
    }
    int balance = userData_->diamond;
    if (balance >= costCount) {
        if (auto* track = PlayerServices::Track()) track->UseDiamondEvent(position, costCount);
        AddReward(int(EnumItemType::Currency), int(EnumCurrencyType::Diamond), engine::BigInt(-costCount), 1);
        if (successCallback) successCallback();
        return;
    }
    // The fail callback comes before the shop offer. The offer is fitted to the shortfall: a
    // balance of 30 against a cost of 50 looks for 20 diamonds.
    if (failCallback) failCallback();
    engine::Log::Info("钻石不足,弹出购买钻石弹窗,拥有：{0},消耗：{1}", balance, costCount);
    const auto* shop = PlayerServices::Module<DataShop>();
    auto offer = shop ? shop->TryGetBestFitShopItem(
                            {0, int(EnumItemType::Currency), int(EnumCurrencyType::Diamond), costCount - balance})
                      : std::nullopt;
    if (!offer) {
        // Every diamond item is used up or cooling for today: nothing to offer, and nothing wrong.
        engine::Log::Info("没有找到合适的");
        return;
    }
    engine::Log::Info("shopitemId = {0}", offer->shopItemId);
    shop->OpenGemTip(*offer);
}

// Only positive amounts are raised, so a cost is never multiplied. The setting is a percentage: at
// 150, an amount of 5 becomes 7.5 and is cut to 7.
BIorF DataPlayer::AddAdCampaignAddition(const BIorF& value) const {
    bool buff = IsInAdCampaignDoubleBuff(0);
    if (!buff || !(value.bi.Sign() > 0 || value.f > 0)) return value;
    float multiple = float(ConfigKeys::kAdcampRevenueMultiple.Get(PlayerServices::Config())) * 0.01f;
    BIorF raised = value * BIorF(multiple);
    BIorF whole = raised.Overflowed() ? BIorF(raised.bi) : BIorF(std::trunc(raised.f));
    engine::Log::Info("【运营活动 -Ad_Camp】双倍金币生效, 金币增加值翻倍到 》》 {0}", whole.ToString());
    return whole;
}

}  // namespace Varnok
