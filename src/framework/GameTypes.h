#pragma once
// The game's shared enumerations, and the records of higher layers that events and form
// arguments carry by reference only.

#include <cstdint>
#include <vector>

namespace Varnok {

/// The processing state of a good.
enum class FishCommodityState : std::int32_t {
    None = 0,
    Freeze = 1,
    Debarker = 2,
    Sawmill = 3,
    Cutting = 4,
    Sanding = 5
};

/// The item types of rewards, prices and icons.
enum class EnumItemType : std::int32_t {
    None = 0,
    Currency = 1,
    Box = 2,
    Manager = 3,
    RandomManager = 4,
    RevenueByTime = 5,
    Fish = 6,
    Package = 7,
    Privilege = 8,
    Machine = 9,
    RandomFish = 10,
};

/// The currency ids of rewards, prices and icons.
enum class EnumCurrencyType : std::int32_t {
    None = 0,
    Coin = 1,
    Diamond = 2,
    FishCoin = 3,
    Nail = 4,
    Paint = 5,
    CatCoin = 6,
    AdTicket = 7,
    PassExp = 8,
    MinigameTicket = 9,
    VillageCoin = 10,
};

/// The notice board a product order belongs to.
enum class ProductOrderType : std::int32_t { Normal = 0, Mananger = 1, Workshop = 2 };

/// How a shop item can be taken at this moment.
enum class PayOrUseType : std::int32_t {
    Unusable = 0,
    Cooling = 1,
    Free = 2,
    Ad_Noad = 3,
    Ad_Ticket = 4,
    Ad_View = 5,
    Diamond = 6,
    Direct = 7,
    Village = 8,
};

/// The id of a screen; the screens layer names its values, the records here only carry one.
enum class EnumUIForm : std::int32_t;

// Records of higher layers that events and form arguments refer to; their owners keep them alive.
class FishCommodityData;
class CarBaseData;
class EneityDataDroppedCoins;
class AdBooster;
class ShopItemData;
class PackageData;
class ItemResourceData;
class MachineData;
class LevelControl;
class LevelManager;
class UIGuideMainForm;

/// Goods taken from a storage in one go; the goods themselves belong to the player's record.
using FishCommodityList = std::vector<FishCommodityData*>;

}  // namespace Varnok
