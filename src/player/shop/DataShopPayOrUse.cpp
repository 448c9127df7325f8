// The daily allowances of shop items, how an item can be taken now, the taking itself and the best
// offer for a shortage.

#include <fmt/format.h>

#include <algorithm>

#include "config/ConfigKeys.h"
#include "engine/core/Log.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/PlayerTime.h"
#include "player/shop/DataShop.h"

namespace Varnok {

namespace {

// TakeByAd writes the cooldown and GetShopItemCoolEndTicks reads it under this one key; a change
// to the text would orphan end times already saved in the user data.
std::string CoolEndKey(int shopItemId) {
    return fmt::format("shopItem_{0}_cool_end", shopItemId);
}

// Looks without adding: a day or an id that has no entry counts as 0. The counts are filed under
// the day's key, so a new day starts from 0 with no reset step.
int TodayCount(const UserData::TextMap<UserData::IntMap<int>>& days, int id) {
    const auto* today = days.Get(PlayerTime::TodayKey());
    const int* count = today ? today->Get(id) : nullptr;
    return count ? *count : 0;
}

}  // namespace

std::string DataShop::TodayKey() {
    return PlayerTime::TodayKey();
}

int DataShop::FindDailyFreeShopItem(int id) const {
    return TodayCount(Player().userData().userDailyFreeShopItems, id);
}

int DataShop::FindDailyAdLimitShopItem(int id) const {
    return TodayCount(Player().userData().userDailyAdLimitShopItems, id);
}

void DataShop::AddDailyFreeShopItem(int id, int count) {
    Player().userData().userDailyFreeShopItems[TodayKey()][id] += count;
}

void DataShop::AddDailyAdLimitShopItem(int id, int count) {
    Player().userData().userDailyAdLimitShopItems[TodayKey()][id] += count;
}

std::int64_t DataShop::GetShopItemCoolEndTicks(int shopItemId) const {
    return Player().GetUserDataEventTicks(CoolEndKey(shopItemId), 0);
}

// The checks run in the order in which an item is used up: free takes, then ad takes, then the
// price. With FreeLimit 1 and AdLimit 2, the first take today is Free, the next two go by ad, and
// the fourth falls through to PriceType. The balance of diamonds or village coins is not looked at
// here.
PayOrUseType DataShop::GetPayOrUseType(const ShopItemData& item) const {
    const DataPlayer& player = Player();
    if (item.FreeLimit() > 0 && FindDailyFreeShopItem(item.Id()) < item.FreeLimit()) return PayOrUseType::Free;
    if (item.AdLimit() > 0 && FindDailyAdLimitShopItem(item.Id()) < item.AdLimit()) {
        // The cooldown comes before the no-ads privilege and the tickets, so it holds those
        // players back too. It also hides the price: while ad takes remain, a cooling item cannot
        // be bought.
        if (PlayerTime::NowTicks() < GetShopItemCoolEndTicks(item.Id())) return PayOrUseType::Cooling;
        if (player.NoAds()) return PayOrUseType::Ad_Noad;
        if (player.userData().adTicket > 0) return PayOrUseType::Ad_Ticket;
        return PayOrUseType::Ad_View;
    }
    switch (item.PriceType()) {
        case 1:
            return PayOrUseType::Diamond;
        case 2:
            return PayOrUseType::Direct;
        case 3:
            return PayOrUseType::Village;
        default:
            break;
    }
    // A free or ad item whose allowances are used up for today.
    if (item.PriceType() < 0 && (item.FreeLimit() > 0 || item.AdLimit() > 0)) return PayOrUseType::Unusable;
    // Price type 0 or above 3, or a negative one on an item with no allowance, ends here and is
    // refused.
    engine::Log::Error("新类型或者错误,PriceType = {0}", item.PriceType());
    return PayOrUseType::Unusable;
}

void DataShop::PayOrUseShopItem(const ShopItemData& item, const std::function<void()>& successCallback) {
    DataPlayer& player = Player();
    // Settled before anything is granted: a free take raises the day's count, and asking again
    // afterwards could give another way than the one the end event has to report.
    const PayOrUseType way = GetPayOrUseType(item);
    const int id = item.Id();
    const int stageId = player.userData().stageId;
    bool isSuccess = true;
    switch (way) {
        case PayOrUseType::Unusable:
            engine::Log::Warning("不能获得道具, id = {0}", id);
            isSuccess = false;
            break;
        case PayOrUseType::Cooling:
            engine::Log::Warning("冷却中不能点击，id = {0}", id);
            isSuccess = false;
            break;
        case PayOrUseType::Free:
            if (auto* track = PlayerServices::Track()) track->ShopFreeEvent(id, stageId);
            player.AddReward(item.Item());
            if (successCallback) successCallback();
            AddDailyFreeShopItem(id, 1);
            break;
        case PayOrUseType::Diamond:
            // Both callbacks capture locals by reference and isSuccess is read right after this
            // call, so one of them has to run before TryCostDiamond returns.
            player.TryCostDiamond(
                item.PriceValue(), "shopItem_" + std::to_string(id),
                [&] {
                    if (auto* track = PlayerServices::Track()) track->ShopDiamondEvent(id, stageId);
                    player.AddReward(item.Item());
                    if (successCallback) successCallback();
                },
                [&] {
                    isSuccess = false;
                    engine::Log::Info("钻石不足，id = {0}, needDiamond = {1}, userDiamond = {2}", id, item.PriceValue(),
                                      player.userData().diamond);
                });
            break;
        case PayOrUseType::Direct:
            // Granted on the press: the game takes no money for anything.
            player.AddReward(item.Item());
            if (successCallback) successCallback();
            break;
        case PayOrUseType::Village: {
            engine::BigInt& village = player.userData().villageCoin;
            if (village < engine::BigInt(item.PriceValue())) {
                engine::Log::Error("village货币不足，id = {0}, need = {1}, village = {2}", id, item.PriceValue(),
                                   village.ToString());
                return;
            }
            village -= engine::BigInt(item.PriceValue());
            player.AddReward(item.Item());
            break;
        }
        case PayOrUseType::Ad_Noad:
        case PayOrUseType::Ad_Ticket:
        case PayOrUseType::Ad_View:
            // The ad's answer fires the end event, at once for a ticket or the no-ads privilege.
            TakeByAd(item, way, successCallback);
            return;
    }
    SendPayOrUseShopItemEvent(item, way, isSuccess);
}

void DataShop::TakeByAd(const ShopItemData& item, PayOrUseType way, const std::function<void()>& successCallback) {
    // The answer may come after a reload of the tables, so it finds the item again by id.
    const int id = item.Id();
    // The ad callbacks may run after the shop module is gone, so both test this reference before
    // touching it.
    engine::Ref<DataShop> self(this);
    Player().WatchAd(
        item.AdId(), "ShopItem_" + std::to_string(id),
        [self, id, way, successCallback](EnumWatchAdType answer) {
            if (!self) return;
            const ShopItemData& taken = self->GetShopItemData(id);
            DataPlayer& player = self->Player();
            auto* track = PlayerServices::Track();
            // Ticket and no-ads takes arrive here as well, so the ad reward event is kept to a
            // real ad, while the shop ad event reports the take whatever the answer.
            if (answer == EnumWatchAdType::RealAd && track) track->AdRewardEvent(taken.AdId());
            if (track) track->ShopAdEvent(id, player.userData().stageId);
            player.AddReward(taken.Item());
            if (successCallback) successCallback();
            // Of the two callbacks only this one changes the count and the cooldown; a failed ad
            // leaves the allowance as it was.
            self->AddDailyAdLimitShopItem(id, 1);
            std::int64_t cd = ConfigKeys::kShopFreecrateAdCd.Get(PlayerServices::Config());
            // cd is in seconds, the stored time in ticks. A cd of 60 puts the end 60 *
            // kTicksPerSecond after now; a cd of 0 puts it at now, and the next check no longer
            // finds the item cooling.
            player.SaveUserDataEventTicks(CoolEndKey(id), PlayerTime::NowTicks() + cd * PlayerTime::kTicksPerSecond);
            self->SendPayOrUseShopItemEvent(taken, way, true);
        },
        [self, id, way] {
            if (!self) return;
            const ShopItemData& taken = self->GetShopItemData(id);
            engine::Log::Error("看广告失败，shopItemId = {0}, aid = {1}", id, taken.AdId());
            self->SendPayOrUseShopItemEvent(taken, way, false);
        },
        "");
}

void DataShop::SendPayOrUseShopItemEvent(const ShopItemData& item, PayOrUseType payOrUseType, bool isSuccess) {
    PlayerServices::Fire(this, ShopEndPayOrUseItemEventArgs::Create(item.Id(), payOrUseType, isSuccess));
}

// Finds the section that sells the wanted reward, then the smallest item in it that exceeds the
// shortage. No matching section, or no item in it that can be taken now, gives nullopt.
std::optional<BestFitShopItem> DataShop::TryGetBestFitShopItem(const ShopItemRequireInfo& require) const {
    const ShopCategoryData* category = nullptr;
    for (const auto& [id, candidate] : GetShopCategoryDatas(require.shopType)) {
        if (candidate->ItemId().empty()) continue;
        // A section is judged by its first item alone, so it has to lead with the reward it should
        // be found by. itemInfo holds type, id and count in that order.
        const auto& info = GetShopItemData(candidate->ItemId().front()).itemInfo;
        if (info[0] == require.rewardType && info[1] == require.rewardId) {
            category = candidate;
            break;
        }
    }
    if (!category) {
        engine::Log::Error("没有找到合适的商品分类");
        return std::nullopt;
    }
    std::vector<const ShopItemData*> candidates;
    for (int id : category->ItemId()) {
        const ShopItemData& item = GetShopItemData(id);
        PayOrUseType way = GetPayOrUseType(item);
        // Items the player cannot afford stay in, since GetPayOrUseType does not compare the price
        // with the balance.
        if (way != PayOrUseType::Unusable && way != PayOrUseType::Cooling) candidates.push_back(&item);
    }
    // Every item of the section is used up or cooling: nothing to offer.
    if (candidates.empty()) return std::nullopt;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const ShopItemData* a, const ShopItemData* b) { return a->itemInfo[2] < b->itemInfo[2]; });
    // The largest item is the fallback when none exceeds the shortage. With counts 100, 500 and
    // 1000, a shortage of 300 gives 500, a shortage of 500 gives 1000 because the test is strict,
    // and 2000 gives 1000 as well.
    const ShopItemData* best = candidates.back();
    for (const ShopItemData* item : candidates)
        if (item->itemInfo[2] > require.rewardCount) {
            best = item;
            break;
        }
    return BestFitShopItem{best->Id(), category->Id()};
}

void DataShop::OpenGemTip(const BestFitShopItem& offer) const {
    screens_->Open(EnumUIForm::UIGemTipPopupForm, UIGemTipParam::Create(offer.shopItemId, offer.shopCategoryId));
}

}  // namespace Varnok
