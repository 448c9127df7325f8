#pragma once
// The enumerations stored in the player record, by value.

#include <cstdint>

namespace Varnok {

/// A manager card's automation state.
enum class AutoState : std::int32_t { None = -1, unowned = 0, off = 1, on = 2 };

/// How far a manager card is unlocked; there is no member 2.
enum class ManagerCardUnLock : std::int32_t { None = -1, unlock = 0, haveTarget = 1, get = 3 };

/// The kinds of lasting privilege a purchase or reward grants.
enum class EnumPrivilegeType : std::int32_t {
    None = 0,
    Noad = 1,
    RevenueNormalAddition = 2,
    RevenueActivityAddition = 3,
    OfflineRevenueNormalAddition = 4,
    OfflineRevenueActivityAddition = 5,
    StarPassPremium = 6,
    GoldPiggyBank = 7,
};

/// The five ad boosters.
enum class EnumAdBooster : std::int32_t { VIP_Gold = 1, Wood = 2, Material = 3, SpeedUp = 4, FlashOrder = 5 };

/// Where a product order is in its life.
enum class ProductOrderState : std::int32_t {
    NoticeBoard = 0,
    Rejected = 1,
    WaitQueue = 2,
    Going = 3,
    Pause = 4,
    RequireFinished = 5,
    AllCompleted = 6,
    Cancel = 7,
};

/// The variant of a normal product order, which decides what it pays.
enum class ProductOrderChildType : std::int32_t { None = 0, Normal = 1, Vip = 2, Material = 3 };

/// Where a workshop order is in its life.
enum class WorkshopOrderState : std::int32_t { NoticeBoard = 0, Accept = 1, Building = 2, Completed = 3 };

}  // namespace Varnok
