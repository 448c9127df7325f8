// Privileges, pack activation, the no-ads offers and their windows.

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "config/ShopData.h"
#include "engine/core/Log.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/PlayerTime.h"
#include "player/shop/DataShop.h"

namespace Varnok {

namespace {

constexpr int kStarterPackage = 9;
constexpr int kStarterClaimSteps = 3;
constexpr int kNoAdsWindow2Package = 6;
constexpr int kNoAdsWindow3Package = 7;
constexpr int kNoAdsShopItem = 701;
constexpr int kNoAdsWindow2ShopItem = 709;
constexpr int kNoAdsWindow3ShopItem = 710;
// Kept as strings: the no-ads button reads them every second.
const std::string kNoAdsWindow2End = "noad_gift_2_active_end";
const std::string kNoAdsWindow3End = "noad_gift_3_active_end";
constexpr int kGuideGroupOfFreePacks = 113;

// Accepts text only if std::stoi uses it up: "12" gives 12, while "12a" stops after 2 of 3
// characters and gives nullopt. Empty or out-of-range text makes stoi throw, which also ends as
// nullopt.
std::optional<int> ParseWhole(const std::string& text) {
    try {
        std::size_t used = 0;
        int value = std::stoi(text, &used);
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

bool DataPlayer::IsPrivilegeActive(EnumPrivilegeType privilegeType) const {
    const Privilege* privilege = userData_->userPrivilegeInfo.Get(int(privilegeType));
    return privilege && privilege->isActive;
}

// Throws instead of returning null, so CheckActiveCondition can use the reference without a test.
DataShop& DataPlayer::Shop() const {
    auto* data = GameEntry::Data();
    if (!data || !data->Has<DataShop>()) throw std::logic_error("The shop module is not loaded.");
    return data->Get<DataShop>();
}

// This check also writes: the first call that finds a timed pack's condition met saves the end of
// its window. Calling it merely to look therefore starts the clock.
bool DataPlayer::CheckActiveCondition(const PackageData& packageData) {
    const auto& purchased = userData_->userPackagePurchased;
    const int id = packageData.Id();
    // A bought starter pack stays active because its gift is claimed in several steps after the
    // purchase.
    if (id == kStarterPackage && std::find(purchased.begin(), purchased.end(), id) != purchased.end()) return true;
    DataShop& shop = Shop();
    const std::int64_t now = PlayerTime::NowTicks();
    auto startWindow = [&] {
        shop.SavePackageTimeLimitEndTicks(id,
                                          now + std::int64_t(packageData.Timelimit()) * PlayerTime::kTicksPerMinute);
    };
    const std::string& condition = packageData.ActiveCondition();
    if (condition == "-1") {
        if (!GuideGroupIsFinish(kGuideGroupOfFreePacks)) return false;
        // Such a window never closes once started.
        if (packageData.Timelimit() < 1 || shop.GetPackageTimeLimitEndTicks(id) > 0) return true;
        startWindow();
        return true;
    }
    // The rule is tested again on each call, so a running window does not keep a pack active once
    // its rule fails.
    if (!IsActiveRuleMet(condition, false)) return false;
    if (packageData.Timelimit() < 1) return true;
    std::int64_t end = shop.GetPackageTimeLimitEndTicks(id);
    // The end tick itself still counts as open. With a Timelimit of 30 first checked at minute 0,
    // the pack is active through minute 30 and inactive after it. The saved end stays above zero,
    // so the window is not started a second time.
    if (end > 0) return now <= end;
    startWindow();
    return true;
}

// For example, "5_10" splits into kind 5 and value 10 and holds from stage 10 on. "5", "5_1_2" and
// "5_x" are logged and count as not met.
bool DataPlayer::IsActiveRuleMet(const std::string& condition, bool forShopList) const {
    // "kind_value": exactly two parts around one underscore.
    const std::size_t bar = condition.find('_');
    const bool twoParts = bar != std::string::npos && condition.find('_', bar + 1) == std::string::npos;
    std::optional<int> kind = twoParts ? ParseWhole(condition.substr(0, bar)) : std::nullopt;
    std::optional<int> value = twoParts ? ParseWhole(condition.substr(bar + 1)) : std::nullopt;
    if (!kind || !value) {
        engine::Log::Error("解析礼包激活条件错误，condition:{0}", condition);
        return false;
    }
    const UserData& user = *userData_;
    switch (*kind) {
        // Kinds 1, 3 and 4 ignore the value, yet it must still parse as a number for the switch to
        // be reached.
        case 1:
            return IsPrivilegeActive(EnumPrivilegeType::StarPassPremium);
        case 2:
            return user.workshopOrderTotalCount >= *value;
        case 3:
            return GuideGroupIsFinish(106);
        case 4:
            return GuideGroupIsFinish(113);
        case 5:
            return user.stageId >= *value;
        case 6:
            if (*value == 1) return forShopList ? GuideGroupIsFinish(203) : user.isWorkshopBuildingUnlock;
            engine::Log::Error("[礼包激活判断] 工坊其他阶段引导结束没写");
            return true;
        default:
            return false;
    }
}

// Buying a pack hides it, except for the starter pack, which stays visible until its third claim:
// with 2 steps claimed it shows, with 3 it does not.
bool DataPlayer::CanShowPackage(int packageId) const {
    const auto& purchased = userData_->userPackagePurchased;
    if (std::find(purchased.begin(), purchased.end(), packageId) == purchased.end()) return true;
    return packageId == kStarterPackage && int(userData_->userStarterGiftClaimSteps.size()) < kStarterClaimSteps;
}

// Window 2 is tested first, so at stage 6 with both windows open the result is 709, not 710.
// Without an open window the plain item 701 is returned.
int DataPlayer::GetNoadShopItemId() const {
    if (NoAds()) engine::Log::Warning("已有noad，获取noaditemid干嘛");
    const std::int64_t now = PlayerTime::NowTicks();
    if (userData_->stageId > 1 && now < GetUserDataEventTicks(kNoAdsWindow2End, 0)) return kNoAdsWindow2ShopItem;
    if (userData_->stageId <= 5) return kNoAdsShopItem;
    return now < GetUserDataEventTicks(kNoAdsWindow3End, 0) ? kNoAdsWindow3ShopItem : kNoAdsShopItem;
}

// Reads the stage id already raised by OpenNextStage, so it must run after that increase. Stage 2
// starts window 2 and stage 6 starts window 3.
void DataPlayer::RefreshPackageOnOpenStage() {
    const int stage = userData_->stageId;
    const auto* shop = PlayerServices::Module<DataShop>();
    if ((stage != 2 && stage != 6) || !shop) return;
    const PackageData& package = shop->GetPackageData(stage == 2 ? kNoAdsWindow2Package : kNoAdsWindow3Package);
    SaveUserDataEventTicks(stage == 2 ? kNoAdsWindow2End : kNoAdsWindow3End,
                           PlayerTime::NowTicks() + std::int64_t(package.Timelimit()) * PlayerTime::kTicksPerMinute);
}

// The first start time wins: a pack already recorded is left alone and false is returned.
bool DataPlayer::AddTimeLimitPack(int packId) {
    if (userData_->SpecialOfferPackStartTime.contains(packId)) return false;
    userData_->SpecialOfferPackStartTime.insert_or_assign(packId, PlayerTime::NowUnixSeconds());
    return true;
}

bool DataPlayer::RemoveTimeLimitPack(int packId) {
    return userData_->SpecialOfferPackStartTime.erase(packId) > 0;
}

// Buying the same pack again replaces the earlier purchase time.
void DataPlayer::AddSpecialOfferPackBuyed(int packId) {
    userData_->SpecialOfferPacksBuyed.insert_or_assign(packId, PlayerTime::NowUnixSeconds());
}

}  // namespace Varnok
