#pragma once
// The row wrappers of the four shop tables: shop items, shop categories, random-box draws and packs.

#include <array>
#include <string>
#include <vector>

#include "config/EconomyRows.h"
#include "config/TableData.h"

namespace Varnok {

/// One shop item, with its reward text read into [item type, id, count].
class ShopItemData final : public RowData<DRShopItem> {
public:
    /// Raises when `Item` is not exactly three "_" parts.
    explicit ShopItemData(const DRShopItem& row);

    const std::string& Item() const { return Row().Item; }
    const std::string& Icon() const { return Row().Icon; }
    /// 1 diamonds, 2 direct, 3 village coins; negative: no price.
    int PriceType() const { return Row().PriceType; }
    int PriceValue() const { return Row().PriceValue; }
    /// Free takes per local day; 0 or less: none.
    int FreeLimit() const { return Row().FreeLimit; }
    const std::string& AdId() const { return Row().AdId; }
    /// Ad takes per local day; 0 or less: none.
    int AdLimit() const { return Row().AdLimit; }
    const std::array<int, 3>& ItemInfo() const { return itemInfo; }

    std::array<int, 3> itemInfo{};
};

/// A section of the shop: its mode and the items it shows in order.
class ShopCategoryData final : public RowData<DRShopCategory> {
public:
    using RowData::RowData;
    /// The shop mode: 0 main, 1 event, 2 village.
    int ShopType() const { return Row().ShopType; }
    const std::string& Name() const { return Row().Name; }
    int ShowCurrency() const { return Row().ShowCurrency; }
    const std::vector<int>& ItemId() const { return Row().ItemId; }
    const std::vector<int>& RefreshRatio() const { return Row().RefreshRatio; }
    int RefreshCost() const { return Row().RefreshCost; }
    /// Items pinned to the first row; a first element 0 pins none.
    const std::vector<int>& Stick() const { return Row().Stick; }
    int PurchaseLimit() const { return Row().PurchaseLimit; }
};

/// One possible draw of a random box.
class RandomBoxRatioData final : public RowData<DRRandomBoxRatio> {
public:
    using RowData::RowData;
    int BoxId() const { return Row().BoxID; }
    int ChildId() const { return Row().ChildId; }
    const std::string& BoxName() const { return Row().BoxName; }
    const std::string& BoxIcon() const { return Row().BoxIcon; }
    const std::string& Skeleton() const { return Row().Skeleton; }
    int EventId() const { return Row().EventId; }
    /// Cards one box gives; read from the box's first entry.
    int MaxQuantity() const { return Row().MaxQuantity; }
    /// [item type, id].
    const std::vector<int>& Reward() const { return Row().Reward; }
    int RewardCountMin() const { return Row().RewardCountMin; }
    int RewardCountMax() const { return Row().RewardCountMax; }
    /// On the random-manager entry: the most manager copies one box gives.
    int RewardCountLimit() const { return Row().RewardCountLimit; }
    int Ratio() const { return Row().Ratio; }
    /// The entry's item type, 0 when the reward cell is empty.
    int RewardType() const { return Reward().empty() ? 0 : Reward()[0]; }
    int RewardId() const { return Reward().size() < 2 ? 0 : Reward()[1]; }
};

/// A reward pack: its texts, its activation and pop-up rules and its reward parts.
class PackageData final : public RowData<DRPackage> {
public:
    explicit PackageData(const DRPackage& row);

    const std::string& Title() const { return Row().Title; }
    const std::string& UpDesc() const { return Row().UpDesc; }
    const std::string& MiddleDesc() const { return Row().MiddleDesc; }
    const std::string& DownDesc() const { return Row().DownDesc; }
    const std::string& ButtonDesc() const { return Row().ButtonDesc; }
    const std::string& ShopTitle() const { return Row().ShopTitle; }
    /// 1 normal, 2 starter, 3 no-ads.
    int PackageType() const { return Row().PackageType; }
    int MainShow() const { return Row().MainShow; }
    int ShopShow() const { return Row().ShopShow; }
    int IsRewardShow() const { return Row().IsRewardShow; }
    const std::string& ActiveCondition() const { return Row().ActiveCondition; }
    const std::string& PopupCondition() const { return Row().PopupCondition; }
    const std::string& PopupCD() const { return Row().PopupCD; }
    const std::string& Discount() const { return Row().Discount; }
    /// Minutes of the pack's time window; below 1: none.
    int Timelimit() const { return Row().Timelimit; }
    const std::string& ShowRewawrd() const { return Row().ShowReward; }
    const std::string& Reward() const { return Row().Reward; }
    const std::vector<std::string>& Rewards() const { return rewards; }
    const std::vector<std::string>& ShowRewards() const { return showRewards; }

    std::vector<std::string> rewards, showRewards;
};

}  // namespace Varnok
