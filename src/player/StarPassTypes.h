#pragma once
// The kinds of daily star-pass mission, by the value the mission table stores.

#include <cstdint>

namespace Varnok {

/// What feeds a pass mission; 14 is reserved and nothing feeds it.
enum class EnumStarPassMissionType : std::int32_t {
    None = 0,
    Attendance = 1,
    CatchFish = 2,
    FarmedFish = 3,
    ObtainFishCoin = 4,
    CompleteLumbermillOrder = 5,
    UseGem = 6,
    CompleteWorkshopOrder = 7,
    OpenFishCrate = 8,
    OpenFreeCrate = 9,
    OpenPremiumCrate = 10,
    OpenWorkshopCrate = 11,
    UpgradeManager = 12,
    WatchAd = 13,
};

}  // namespace Varnok
