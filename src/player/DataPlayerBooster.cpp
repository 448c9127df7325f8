// The ad boosters: which kind may be offered, the offer's reward, the claim, the rejection and the
// two timed buffs (double speed and flash orders).

#include <algorithm>
#include <cmath>

#include "config/ConfigKeys.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "framework/RandomUtility.h"
#include "framework/events/ShopEvents.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/PlayerTime.h"
#include "player/shop/AdBooster.h"

namespace Varnok {

namespace {

// Drives each ad offer from creation to its end. CheckAdBooster asks GetAdBoosterState about each
// kind, and where the answer is None it builds an offer, stores it in triggeredAdBooster_ and
// announces it by event. The offer then leaves through a claim, a rejection or a timeout. Events
// carry raw offer pointers, so removed offers wait in retiredAdBoosters_ for a few scans before
// they are released. Cooldowns and buff ends are absolute ticks in userData_, and InitAdBooster
// uses the stored end to resume the double-speed timer.
constexpr int kAdBoosterGuideGroup = 202;
constexpr int kWoodStorage = 6;
constexpr int kFlashSkill = 14;
// In seconds; see CreateAdBooster.
constexpr int kSpeedUpHoldAfterFirstWood = 30;

const char* KindName(EnumAdBooster kind) {
    switch (kind) {
        case EnumAdBooster::VIP_Gold:
            return "VIP_Gold";
        case EnumAdBooster::Wood:
            return "Wood";
        case EnumAdBooster::Material:
            return "Material";
        case EnumAdBooster::SpeedUp:
            return "SpeedUp";
        case EnumAdBooster::FlashOrder:
            return "FlashOrder";
    }
    // The switch has no default, so compilers with switch warnings point here when a kind is
    // added. A value outside the listed kinds ends up on this line.
    return "Unknown";
}

using PlayerServices::Config;

}  // namespace

void DataPlayer::InitActivity() {
    InitPiggyBank();
    InitAdBooster();
}

// Fills the list that CheckAdBooster scans, then brings the speed factor in line with the stored
// buff end.
void DataPlayer::InitAdBooster() {
    enumAdBoosters_ = {EnumAdBooster::VIP_Gold, EnumAdBooster::Wood, EnumAdBooster::Material, EnumAdBooster::SpeedUp,
                       EnumAdBooster::FlashOrder};
    // A gold offer whose ship or cat never reached the screen would block every later gold offer.
    if (auto it = triggeredAdBooster_.find(EnumAdBooster::VIP_Gold);
        it != triggeredAdBooster_.end() && it->second->enterResponseEndTicks == 0 &&
        it->second->enumAdBoosterState == EnumAdBoosterState::OnShow)
        RemoveTriggerAdBooster(EnumAdBooster::VIP_Gold);
    const std::int64_t now = PlayerTime::NowTicks();
    const std::int64_t end = GetSpeedUpBuffEndTicks();
    if (now < end) {
        // Rounds up to whole seconds: 1.2 seconds left become 2. Rounding down would end the buff
        // before its stored end, and a remainder under one second would become a timer of 0.
        std::int64_t left = (end - now + PlayerTime::kTicksPerSecond - 1) / PlayerTime::kTicksPerSecond;
        StartSpeedUpBuff(int(left));
    } else {
        // A buff that ran out while no timer was running can leave the factor at 2 in the user
        // data, so it is put back to 1 here.
        userData_->speedUpValueByAdBooster = 1;
    }
}

bool DataPlayer::IsAdBoosterUnlock() const {
    return GuideGroupIsFinish(kAdBoosterGuideGroup);
}

// None is the one answer that lets CheckAdBooster create an offer. The order of the tests matters:
// cooling hides a kind even while its offer is still stored, as with a claimed buff, whose cooling
// period also spans the buff. A refresh condition that no longer holds likewise reports Unusable
// although an offer exists.
EnumAdBoosterState DataPlayer::GetAdBoosterState(EnumAdBooster kind) {
    if (!IsAdBoosterUnlock()) return EnumAdBoosterState::Unusable;
    if (IsAdBoosterInCooling(kind)) return EnumAdBoosterState::Cooling;
    if (!IsAdBoosterRefreshConditionMet(kind)) return EnumAdBoosterState::Unusable;
    if (const AdBooster* offer = GetTriggeredAdBooster(kind)) return offer->enumAdBoosterState;
    return EnumAdBoosterState::None;
}

// A kind without an entry has never been put on hold and is not cooling. The end tick itself
// already counts as over.
bool DataPlayer::IsAdBoosterInCooling(EnumAdBooster kind) const {
    const std::int64_t* end = userData_->userAdBoosterLimitTicks.Get(kind);
    return end && PlayerTime::NowTicks() < *end;
}

bool DataPlayer::IsAdBoosterRefreshConditionMet(EnumAdBooster kind) {
    switch (kind) {
        case EnumAdBooster::VIP_Gold:
            return IsAdBoosterVIPGoldRefreshConditionMet();
        case EnumAdBooster::Wood:
            return IsAdBoosterWoodRefreshConditionMet();
        case EnumAdBooster::Material:
            return IsAdBoosterMaterialRefreshConditionMet();
        case EnumAdBooster::SpeedUp:
            // The speed offer has no condition of its own; the guide and the cooldown are what
            // hold it back.
            return true;
        case EnumAdBooster::FlashOrder:
            return IsAdBoosterFlashOrderRefreshConditionMet();
    }
    engine::Log::Error("xx");
    return false;
}

bool DataPlayer::IsAdBoosterVIPGoldRefreshConditionMet() const {
    // Strictly more than one, so the second order opens the gold offer.
    return userData_->totalProductNormalOrderCount > 1;
}

// Halves the difference and rounds down, so 9 gives 4. The refresh condition and the random reward
// both use this figure, so a change here moves when wood is offered as well as how much.
int DataPlayer::WoodBoosterFreeSlots() const {
    return (GetCommodityAllNum(kWoodStorage) - GetCommdity(kWoodStorage, FishCommodityState::None)) / 2;
}

bool DataPlayer::IsAdBoosterWoodRefreshConditionMet() const {
    // The comparison is strict: with a configured need of 3, a result of 3 is not enough and 4 is.
    return ConfigKeys::kTreeAddNeedSlot.Get(Config()) < WoodBoosterFreeSlots();
}

// The product is cut to a whole number before comparing: 37.5 becomes 37, so a stock of 36 is
// short and 37 is not. CreateAdBooster draws the offered material from this same list.
std::vector<int> DataPlayer::ShortWorkshopMaterials() const {
    int threshold = int(ConfigKeys::kMaterialAdsStorageMultiple.Get(Config()) * float(WorkshopStorageBaseCapacity));
    std::vector<int> shortOf;
    for (int material : {1, 2})
        if (GetWorkshopStorageMatCount(material) < threshold) shortOf.push_back(material);
    return shortOf;
}

bool DataPlayer::IsAdBoosterMaterialRefreshConditionMet() {
    // Without the level's workshop there is no going order to read.
    if (!workshopBound_ || !IsWorkshopOpened() || !GetGoingWorkshopOrder()) return false;
    return !ShortWorkshopMaterials().empty();
}

bool DataPlayer::IsAdBoosterFlashOrderRefreshConditionMet() const {
    int sawmill = GetCommdityFishNum(orderStorageId, FishCommodityState::Sawmill);
    int cutting = GetCommdityFishNum(orderStorageId, FishCommodityState::Cutting);
    int sanding = GetCommdityFishNum(orderStorageId, FishCommodityState::Sanding);
    int capacity = GetCommodityAllNum(orderStorageId);
    // Leaves before the division below, which would otherwise divide by zero.
    if (capacity <= 0) return false;
    // After cancelling the factor 2, a cutting or sanding fish weighs 1 and a sawmill fish weighs
    // 2 against the capacity. With capacity 10, two in the sawmill and three in cutting give (3 *
    // 2 + 2 * 4) / 20 = 0.7, which is too little; two more in sanding give 18 / 20 = 0.9, which
    // passes.
    float fill = float((cutting + sanding) * 2 + sawmill * 4) / float(capacity * 2);
    return fill > 0.8f;
}

void DataPlayer::CheckAdBooster() {
    // Offers retired long enough ago that no queued event can point at them any more.
    retiredAdBoosters_.erase(std::remove_if(retiredAdBoosters_.begin(), retiredAdBoosters_.end(),
                                            [this](const auto& retired) { return retired.second + 2 <= scans_; }),
                             retiredAdBoosters_.end());
    // RemoveTriggerAdBooster stamps retired offers with this counter. An offer stamped 5 survives
    // the scans that begin at 5 and 6 and is released by the one that begins at 7.
    ++scans_;
    for (EnumAdBooster kind : enumAdBoosters_) {
        // Offers on show, running buffs, cooling kinds and unusable kinds are all passed over, so
        // repeated scans do not stack offers.
        if (GetAdBoosterState(kind) != EnumAdBoosterState::None) continue;
        std::shared_ptr<AdBooster> offer = CreateAdBooster(kind);
        engine::Log::Info("【广告助力器创建】 type:{0}", KindName(kind));
        // A leftover entry is retired first. Assigning over it would drop the map's reference, and
        // the object could vanish while an event still points at it.
        RemoveTriggerAdBooster(kind);
        triggeredAdBooster_.insert_or_assign(kind, offer);
        // Gold is announced by the ship event, the other kinds by the create event. Both take a
        // raw pointer, so the map must own the offer before either is fired.
        if (kind == EnumAdBooster::VIP_Gold) {
            PlayerServices::Fire(this, AdBoosterShipEventArgs::Create(offer.get()));
        } else {
            PlayerServices::Fire(this, ActivityAdBoosterCreateEventArgs::Create(offer.get()));
        }
        if (auto* track = PlayerServices::Track()) {
            int stage = userData_->stageId;
            switch (kind) {
                case EnumAdBooster::VIP_Gold:
                    track->BoosterShowGoldEvent(stage);
                    break;
                case EnumAdBooster::Wood:
                    track->BoosterShowFishEvent(stage);
                    break;
                case EnumAdBooster::Material:
                    track->BoosterShowMaterialEvent(stage);
                    break;
                case EnumAdBooster::SpeedUp:
                    track->BoosterShowAccelerateEvent(stage);
                    break;
                case EnumAdBooster::FlashOrder:
                    track->BoosterShowFlashsaleEvent(stage);
                    break;
            }
        }
    }
}

// Builds the offer and counts it, but does not store or announce it; CheckAdBooster does both. The
// reward is drawn once here, so the amount shown is the amount a later claim uses.
std::shared_ptr<AdBooster> DataPlayer::CreateAdBooster(EnumAdBooster kind) {
    auto offer = std::make_shared<AdBooster>();
    offer->enumAdBooster = kind;
    offer->enumAdBoosterState = EnumAdBoosterState::OnShow;
    int window = GetAdBoosterTimeLimit(kind);
    // A window of 0 means the offer has no time limit, and responseSeconds then keeps its default.
    offer->isTimeLimit = window > 0;
    if (window > 0) offer->responseSeconds = window;
    switch (kind) {
        case EnumAdBooster::VIP_Gold:
            offer->rewardType = int(EnumItemType::Currency);
            offer->rewardId = int(EnumCurrencyType::Coin);
            offer->rewardCount = RandomAdBoosterRewardCount(kind);
            break;
        case EnumAdBooster::Wood:
            offer->rewardType = int(EnumItemType::Fish);
            offer->rewardId = 1;
            offer->rewardCount = RandomAdBoosterRewardCount(kind);
            break;
        case EnumAdBooster::Material: {
            std::vector<int> shortOf = ShortWorkshopMaterials();
            offer->rewardType = int(EnumItemType::Currency);
            // The list is computed afresh here, so it is tested again before one of its entries is
            // picked by index.
            if (!shortOf.empty()) {
                int material = shortOf[std::size_t(RandomUtility::RandomInt(0, int(shortOf.size())))];
                offer->rewardId = material == 1 ? int(EnumCurrencyType::Nail) : int(EnumCurrencyType::Paint);
            }
            offer->rewardCount = RandomAdBoosterRewardCount(kind);
            break;
        }
        // The speed and flash kinds carry no item: their claim starts a buff.
        default:
            break;
    }
    // A missing entry marks the first offer of this kind. The test must come before the increment
    // below, because operator[] would create the entry.
    if (!userData_->userAdBoosterCreateCount.contains(kind)) {
        userData_->userAdBoosterCreateCount.insert_or_assign(kind, 0);
        // The first wood offer ever keeps the speed offer from showing beside it.
        if (kind == EnumAdBooster::Wood)
            userData_->userAdBoosterLimitTicks.insert_or_assign(
                EnumAdBooster::SpeedUp,
                PlayerTime::NowTicks() + kSpeedUpHoldAfterFirstWood * PlayerTime::kTicksPerSecond);
    }
    userData_->userAdBoosterCreateCount[kind] += 1;
    return offer;
}

// Seconds an offer waits for an answer, with 0 for no limit. Wood shares the gold offer's setting.
int DataPlayer::GetAdBoosterTimeLimit(EnumAdBooster kind) const {
    switch (kind) {
        case EnumAdBooster::VIP_Gold:
        case EnumAdBooster::Wood:
            return ConfigKeys::kTreeAddBtnTime.Get(Config());
        case EnumAdBooster::SpeedUp:
            return ConfigKeys::kSpeedX2BtnTime.Get(Config());
        case EnumAdBooster::Material:
        case EnumAdBooster::FlashOrder:
            return 0;
    }
    engine::Log::Error("xx");
    return 0;
}

engine::BigInt DataPlayer::RandomAdBoosterRewardCount(EnumAdBooster kind) const {
    switch (kind) {
        case EnumAdBooster::VIP_Gold: {
            float r = RandomUtility::RandomFloat(ConfigKeys::kVipAdsRewardMultipleMin.Get(Config()),
                                                 ConfigKeys::kVipAdsRewardMultipleMax.Get(Config()));
            BIorF count = BIorF(GetAllMachineOneMinuteRevenue()) *
                          BIorF(ConfigKeys::kVipAdsFactoryIncomeConst.Get(Config())) * BIorF(r);
            // An overflowed product hands over its bi as it is. Otherwise the fraction is cut
            // first, so 1234.7 becomes 1234.
            return count.Overflowed() ? count.bi : BIorF(std::trunc(count.f)).bi;
        }
        case EnumAdBooster::Wood: {
            int min = ConfigKeys::kTreeAddMinCount.Get(Config());
            int max = ConfigKeys::kTreeAddMaxCount.Get(Config());
            int slots = WoodBoosterFreeSlots();
            // The + 1 makes the upper limit reachable, as the draw excludes its upper bound. With
            // a minimum of 2, a maximum of 6 and 4 free slots, the result is 2, 3 or 4, so the
            // wood fits the storage.
            int count = RandomUtility::RandomInt(min, std::min(max, slots) + 1);
            // clang-format off
            engine::Log::Info("【广告助力器】鱼材数量随机，下限:配置表数据{0}, 上限:配置表数据{1} 和 存放区剩余空位{2} 之间最小值，随机值：{3}。", min, max, slots, count);
            // clang-format on
            return engine::BigInt(count);
        }
        case EnumAdBooster::Material:
            // Here too the + 1 lets the configured maximum itself be drawn.
            return engine::BigInt(RandomUtility::RandomInt(ConfigKeys::kMaterialAdsReward.Get(Config()),
                                                           ConfigKeys::kMaterialAdsRewardMax.Get(Config()) + 1));
        case EnumAdBooster::SpeedUp:
        case EnumAdBooster::FlashOrder:
            return engine::BigInt(0);
    }
    engine::Log::Error("xx");
    return engine::BigInt(0);
}

std::string DataPlayer::GetAdBoosterAdId(EnumAdBooster kind) const {
    switch (kind) {
        case EnumAdBooster::VIP_Gold:
            return ConfigKeys::kVipAdsPlacement.Get(Config());
        case EnumAdBooster::Wood:
            return ConfigKeys::kTreeAddPlacement.Get(Config());
        case EnumAdBooster::Material:
            return ConfigKeys::kMaterialAdsPlacement.Get(Config());
        case EnumAdBooster::SpeedUp:
            return ConfigKeys::kSpeedX2Placement.Get(Config());
        case EnumAdBooster::FlashOrder:
            return ConfigKeys::kSpeedSalePlacement.Get(Config());
    }
    engine::Log::Error("新类型{0}没有配置或者没有写逻辑", KindName(kind));
    return {};
}

int DataPlayer::GetAdBoosterCooltime(EnumAdBooster kind) const {
    switch (kind) {
        case EnumAdBooster::VIP_Gold:
            return ConfigKeys::kVipAdsCoolTime.Get(Config());
        case EnumAdBooster::Wood:
            return ConfigKeys::kTreeAddAdsCoolTime.Get(Config());
        case EnumAdBooster::Material:
            return ConfigKeys::kMaterialAdsCoolTime.Get(Config());
        case EnumAdBooster::SpeedUp:
            return ConfigKeys::kSpeedX2AdsCoolTime.Get(Config());
        case EnumAdBooster::FlashOrder:
            return ConfigKeys::kSpeedSaleAdsCoolTime.Get(Config());
    }
    engine::Log::Error("新类型{0}没有配置或者没有写逻辑", KindName(kind));
    return 0;
}

// Buff length in seconds, meaningful for the two timed kinds. Other kinds log an error and get 0,
// so GetAdBooster asks for it just in the branch of those two.
int DataPlayer::GetAdBoosterKeepBuffTime(EnumAdBooster kind) const {
    switch (kind) {
        case EnumAdBooster::SpeedUp:
            return ConfigKeys::kSpeedX2OnTime.Get(Config());
        case EnumAdBooster::FlashOrder:
            // The manager skill adds whole seconds: a base of 60 and a power of 12.9 give 72.
            // Without a matching card the power is 0 and the base stands.
            return ConfigKeys::kSpeedSaleAdsOnTime.Get(Config()) +
                   int(std::trunc(GetManagerSkillPower(kFlashSkill, -1).f));
        default:
            break;
    }
    engine::Log::Error("新类型{0}没有配置或者没有写逻辑", KindName(kind));
    return 0;
}

// Asks for the ad and grants the offer in the success callback. No fail callback is passed, so a
// failed video leaves the offer in place, without a cooldown, and it can be claimed again.
void DataPlayer::ClaimAdBooster(AdBooster& adBooster, const std::function<void()>& callback) {
    const std::string adId = GetAdBoosterAdId(adBooster.enumAdBooster);
    const EnumAdBooster kind = adBooster.enumAdBooster;
    // A real video answers later: the offer may be gone by then, and then nothing is granted.
    engine::Ref<AdBooster> offer(&adBooster);
    engine::Ref<DataPlayer> self(this);
    WatchAd(
        adId, std::string("AdBooster_") + KindName(kind),
        [self, offer, adId, kind, callback](EnumWatchAdType answer) {
            // Both Refs are tested before use, since the player or the offer may have been
            // destroyed while the video ran.
            if (!self || !offer) return;
            AdBooster& claimed = *offer.Get();
            if (answer == EnumWatchAdType::RealAd)
                if (auto* track = PlayerServices::Track()) track->AdRewardEvent(adId);
            // Runs before the grant, so the caller's code still sees the offer in its earlier
            // state and without a new cooldown.
            if (callback) callback();
            self->GetAdBooster(claimed);
            // Timed kinds stay Active and remain in triggeredAdBooster_ until TimeOverAdBooster
            // takes them out. The other kinds are finished by the grant, so they move on to End
            // and are removed at once.
            claimed.enumAdBoosterState = EnumAdBoosterState::Active;
            if (kind != EnumAdBooster::SpeedUp && kind != EnumAdBooster::FlashOrder) {
                claimed.enumAdBoosterState = EnumAdBoosterState::End;
                self->RemoveTriggerAdBooster(kind);
            }
            // The pointer is still valid after the removal above, because the retired list keeps
            // the offer alive for the listeners.
            PlayerServices::Fire(self.Get(), ActivityAdBoosterHandleEventArgs::Create(&claimed, true));
        },
        nullptr, "广告助力器");
}

// Performs the grant and starts the cooldown; despite its name it returns nothing. It leaves the
// offer's state and its place in the map to ClaimAdBooster.
void DataPlayer::GetAdBooster(AdBooster& adBooster) {
    const std::int64_t now = PlayerTime::NowTicks();
    const EnumAdBooster kind = adBooster.enumAdBooster;
    engine::Log::Info("【广告助力器】领取了广告助力器，类型{0}", KindName(kind));
    int buffSeconds = 0;
    switch (kind) {
        case EnumAdBooster::VIP_Gold:
        case EnumAdBooster::Material:
            AddReward(adBooster.rewardType, adBooster.rewardId, adBooster.rewardCount, 1);
            break;
        case EnumAdBooster::Wood:
            // No reward is added here for wood: the ship event carries the offer, with its count,
            // to its listeners.
            PlayerServices::Fire(this, AdBoosterShipEventArgs::Create(&adBooster));
            break;
        case EnumAdBooster::SpeedUp:
        case EnumAdBooster::FlashOrder:
            buffSeconds = GetAdBoosterKeepBuffTime(kind);
            userData_->userAdBoosterBuffEndTicks.insert_or_assign(kind,
                                                                  now + buffSeconds * PlayerTime::kTicksPerSecond);
            if (kind == EnumAdBooster::FlashOrder) {
                // Normal orders leave their cooling state right away, after the buff end has been
                // stored.
                ProductOrderExitCoolingState(ProductOrderType::Normal);
            } else {
                StartSpeedUpBuff(buffSeconds);
            }
            break;
        default:
            engine::Log::Error("未知type:{0}", KindName(kind));
            break;
    }
    // The cooldown is counted from the end of the buff. A buff of 60 seconds with a cooldown of
    // 120 blocks new offers for 180 seconds from now; for instant kinds buffSeconds is 0 and it is
    // 120.
    userData_->userAdBoosterLimitTicks.insert_or_assign(
        kind, now + std::int64_t(buffSeconds + GetAdBoosterCooltime(kind)) * PlayerTime::kTicksPerSecond);
}

void DataPlayer::StartSpeedUpBuff(int seconds) {
    // A timer still running from an earlier buff must go first, or its callback would end the new
    // buff too early.
    if (auto* running = speedUpTimer_.Get()) running->Kill();
    speedUpTimer_.Reset();
    userData_->speedUpValueByAdBooster = 2;
    PlayerServices::Fire(this, ActivityAdBoosterSpeedUpBuffActiveEventArgs::Create(true));
    // The factor and the event come before this test, so the buff takes effect even when there is
    // no timer source to schedule its end.
    if (!boosterTimers_) return;
    engine::Ref<DataPlayer> self(this);
    speedUpTimer_ = &boosterTimers_->DelayedCall(float(seconds), [self] {
        if (!self) return;
        UserData& user = *self->userData_;
        // Clearing the stored end keeps IsSpeedUpBuffActive in step with the factor, even if the
        // timer fires slightly before that tick.
        user.userAdBoosterBuffEndTicks.insert_or_assign(EnumAdBooster::SpeedUp, 0);
        user.speedUpValueByAdBooster = 1;
        PlayerServices::Fire(self.Get(), ActivityAdBoosterSpeedUpBuffActiveEventArgs::Create(false));
    });
}

// A rejection costs the plain cooldown, counted from now, as no buff ran.
void DataPlayer::RejectAdBooster(AdBooster& adBooster) {
    const EnumAdBooster kind = adBooster.enumAdBooster;
    engine::Log::Info("【广告助力器】拒绝了广告助力器，类型{0}", KindName(kind));
    adBooster.enumAdBoosterState = EnumAdBoosterState::End;
    userData_->userAdBoosterLimitTicks.insert_or_assign(
        kind, PlayerTime::NowTicks() + std::int64_t(GetAdBoosterCooltime(kind)) * PlayerTime::kTicksPerSecond);
    // Removal comes before the event, so listeners find no triggered offer of this kind, while the
    // reference they receive is kept alive by the retired list.
    RemoveTriggerAdBooster(kind);
    PlayerServices::Fire(this, ActivityAdBoosterHandleEventArgs::Create(&adBooster, false));
}

// Writes no cooldown, unlike RejectAdBooster: for a claimed buff, GetAdBooster already stored the
// buff time plus the cooldown.
void DataPlayer::TimeOverAdBooster(AdBooster& adBooster) {
    const EnumAdBooster kind = adBooster.enumAdBooster;
    engine::Log::Info("【广告助力器】广告助力器buff结束，进入cd，类型{0}", KindName(kind));
    adBooster.enumAdBoosterState = EnumAdBoosterState::End;
    RemoveTriggerAdBooster(kind);
    PlayerServices::Fire(this, ActivityAdBoosterHandleEventArgs::Create(&adBooster, false));
}

// Does nothing when the kind has no offer, so callers need not check first.
void DataPlayer::RemoveTriggerAdBooster(EnumAdBooster kind) {
    auto it = triggeredAdBooster_.find(kind);
    if (it == triggeredAdBooster_.end()) return;
    // Kept a little longer: queued events and the screens may still point at it.
    retiredAdBoosters_.emplace_back(std::move(it->second), scans_);
    triggeredAdBooster_.erase(it);
}

// Rebuilds the offers of buffs that are still running, since the stored end ticks outlast the
// offer objects. The new offer is Active at once, has no reward filled in, and does not raise the
// create count or touch the cooldown.
void DataPlayer::RestoreAdBooster() {
    const std::int64_t now = PlayerTime::NowTicks();
    for (EnumAdBooster kind : {EnumAdBooster::SpeedUp, EnumAdBooster::FlashOrder}) {
        const std::int64_t* end = userData_->userAdBoosterBuffEndTicks.Get(kind);
        if (!end || now >= *end) continue;
        auto offer = std::make_shared<AdBooster>();
        offer->enumAdBooster = kind;
        offer->enumAdBoosterState = EnumAdBoosterState::Active;
        RemoveTriggerAdBooster(kind);
        triggeredAdBooster_.insert_or_assign(kind, offer);
        PlayerServices::Fire(this, ActivityAdBoosterCreateEventArgs::Create(offer.get()));
        engine::Log::Info("【广告助力器】恢复助力器，类型 {0}", KindName(kind));
    }
}

// The pointer is borrowed from the map. It outlives a removal by a few scans at most unless
// something else shares the offer, so fetch it anew instead of storing it.
AdBooster* DataPlayer::GetTriggeredAdBooster(EnumAdBooster kind) const {
    auto it = triggeredAdBooster_.find(kind);
    return it == triggeredAdBooster_.end() ? nullptr : it->second.get();
}

// 0 stands both for a buff that never ran and for one whose timer has finished.
std::int64_t DataPlayer::GetSpeedUpBuffEndTicks() const {
    const std::int64_t* end = userData_->userAdBoosterBuffEndTicks.Get(EnumAdBooster::SpeedUp);
    return end ? *end : 0;
}

bool DataPlayer::IsSpeedUpBuffActive() const {
    return PlayerTime::NowTicks() < GetSpeedUpBuffEndTicks();
}

std::int64_t DataPlayer::GetFlashOrderBuffEndTicks() const {
    const std::int64_t* end = userData_->userAdBoosterBuffEndTicks.Get(EnumAdBooster::FlashOrder);
    return end ? *end : 0;
}

// No timer ends the flash buff here: it is over once the clock reaches the stored tick, which
// stays in the user data.
bool DataPlayer::IsFlashOrderBuffActive() const {
    return PlayerTime::NowTicks() < GetFlashOrderBuffEndTicks();
}

}  // namespace Varnok
