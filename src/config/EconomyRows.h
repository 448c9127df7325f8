#pragma once
// The economy tables: missions, order prices and rewards, the shop, the piggy bank, the special delivery and the star
// pass.

#include <string>
#include <vector>

#include "config/RowClass.h"

namespace Varnok {

/// One mission: what to reach and its reward.
struct DRMission : engine::Row<DRMission> {
    int Type = 0, TargetId = 0, TargetValue = 0;
    std::string Reward;
    VARNOK_COLUMNS(Type, TargetId, TargetValue, Reward)
};
VARNOK_ROW(DRMission);

/// The text of a mission type and how its progress counts.
struct DRMissionType : engine::Row<DRMissionType> {
    std::string Desc;
    int IsCumulative = 0;
    VARNOK_COLUMNS(Desc, IsCumulative)
};
VARNOK_ROW(DRMissionType);

/// The diamond price of ending an order cool-down early.
struct DROrderGem : engine::Row<DROrderGem> {
    // RemainTime in seconds.
    int RemainTime = 0, Gem = 0;
    VARNOK_COLUMNS(RemainTime, Gem)
};
VARNOK_ROW(DROrderGem);

/// The rewards of a normal order by how full the order storage is.
struct DROrderReward : engine::Row<DROrderReward> {
    // Fill percentages from OrderRangeMin to OrderRangeMax, both inclusive.
    int OrderRangeMin = 0, OrderRangeMax = 0, RewardBiz = 0, RewardNail = 0, RewardPaint = 0;
    VARNOK_COLUMNS(OrderRangeMin, OrderRangeMax, RewardBiz, RewardNail, RewardPaint)
};
VARNOK_ROW(DROrderReward);

/// One shop item with its price and daily limits.
struct DRShopItem : engine::Row<DRShopItem> {
    static constexpr std::array NoteCells{3};
    // Item is exactly three integers joined by "_": item type, id and count.
    std::string Item, Icon;
    int PriceType = 0, PriceValue = 0;
    std::string PurchaseID;
    int FreeLimit = 0;
    std::string AdId;
    int AdLimit = 0;
    VARNOK_COLUMNS(Item, Icon, PriceType, PriceValue, PurchaseID, FreeLimit, AdId, AdLimit)
};
VARNOK_ROW(DRShopItem);

/// A category of the shop and the items it shows.
struct DRShopCategory : engine::Row<DRShopCategory> {
    int ShopType = 0;
    std::string Name;
    int ShowCurrency = 0;
    std::vector<int> ItemId, RefreshRatio;
    int RefreshCost = 0;
    std::vector<int> Stick;
    int PurchaseLimit = 0;
    VARNOK_COLUMNS(ShopType, Name, ShowCurrency, ItemId, RefreshRatio, RefreshCost, Stick, PurchaseLimit)
};
VARNOK_ROW(DRShopCategory);

/// A reward pack: its texts, when it is offered and what it grants.
struct DRPackage : engine::Row<DRPackage> {
    static constexpr std::array NoteCells{2};
    std::string Title, UpDesc, MiddleDesc, DownDesc, ButtonDesc, ShopTitle;
    int PackageType = 0, MainShow = 0, ShopShow = 0, IsRewardShow = 0;
    std::string ActiveCondition, PopupCondition, PopupCD, Discount;
    int Timelimit = 0;
    std::string ShowReward, Reward;
    VARNOK_COLUMNS(Title, UpDesc, MiddleDesc, DownDesc, ButtonDesc, ShopTitle, PackageType, MainShow, ShopShow,
                   IsRewardShow, ActiveCondition, PopupCondition, PopupCD, Discount, Timelimit, ShowReward, Reward)
};
VARNOK_ROW(DRPackage);

/// One possible draw of a random box.
struct DRRandomBoxRatio : engine::Row<DRRandomBoxRatio> {
    // Reward is an item type and id; RewardCountMax is inclusive; Ratio is the row's weight in a draw.
    int BoxID = 0, ChildId = 0;
    std::string BoxName, BoxIcon, Skeleton;
    int EventId = 0, MaxQuantity = 0;
    std::vector<int> Reward;
    int RewardCountMin = 0, RewardCountMax = 0, RewardCountLimit = 0, Ratio = 0;
    VARNOK_COLUMNS(BoxID, ChildId, BoxName, BoxIcon, Skeleton, EventId, MaxQuantity, Reward, RewardCountMin,
                   RewardCountMax, RewardCountLimit, Ratio)
};
VARNOK_ROW(DRRandomBoxRatio);

/// How many diamonds the piggy bank holds at a level.
struct DRPiggyBank : engine::Row<DRPiggyBank> {
    int NormalMax = 0, NoAdMax = 0;
    std::string PurchaseId;
    VARNOK_COLUMNS(NormalMax, NoAdMax, PurchaseId)
};
VARNOK_ROW(DRPiggyBank);

/// How a special-delivery slot is paid.
struct DRSpecialDelivery : engine::Row<DRSpecialDelivery> {
    int PriceType = 0, Cost = 0;
    std::string AdId;
    VARNOK_COLUMNS(PriceType, Cost, AdId)
};
VARNOK_ROW(DRSpecialDelivery);

/// One special-delivery level: its draws, level-up reward and prizes.
struct DRSpecialDeliveryLv : engine::Row<DRSpecialDeliveryLv> {
    // GachaRatio weights are ten-thousandths, parallel to the "|" list GachaInfo.
    int Exp = 0;
    std::string UpgradeReward, GachaInfo;
    std::vector<int> GachaRatio;
    VARNOK_COLUMNS(Exp, UpgradeReward, GachaInfo, GachaRatio)
};
VARNOK_ROW(DRSpecialDeliveryLv);

/// One star-pass level with its free and premium rewards.
struct DRLumberPass : engine::Row<DRLumberPass> {
    std::string FreeReward, PremiumReward;
    // Pass experience to rise from the level before to this one; the first row's value is never read.
    int Exp = 0;
    VARNOK_COLUMNS(FreeReward, PremiumReward, Exp)
};
VARNOK_ROW(DRLumberPass);

/// One daily mission of the star pass.
struct DRLumberPassMission : engine::Row<DRLumberPassMission> {
    int Type = 0;
    std::string Desc;
    int Value = 0, ClearCount = 0;
    std::string Reward;
    VARNOK_COLUMNS(Type, Desc, Value, ClearCount, Reward)
};
VARNOK_ROW(DRLumberPassMission);

}  // namespace Varnok
