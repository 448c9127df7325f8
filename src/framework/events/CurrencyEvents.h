#pragma once
// Events about the player's balances and progress: currencies, manager cards, fish kinds and
// the star pass.

#include <cstdint>

#include "engine/core/BigInt.h"
#include "engine/services/Events.h"
#include "framework/GameTypes.h"

namespace Varnok {

/// The coin balance before and after a non-zero change.
struct PlayerCoinChangeEventArgs : engine::Event<PlayerCoinChangeEventArgs> {
    engine::BigInt LastCoin;
    engine::BigInt CurrentCoin;
};

/// Diamonds before and after a change.
struct PlayerDiamondChangeEventArgs : engine::Event<PlayerDiamondChangeEventArgs> {
    std::int64_t LastDiamond = 0;
    std::int64_t CurrentDiamond = 0;
};

/// Fish coin before and after a change.
struct PlayerFishCoinChangeEventArgs : engine::Event<PlayerFishCoinChangeEventArgs> {
    std::int64_t LastFishCoin = 0;
    std::int64_t CurrentFishCoin = 0;
};

/// Cat coin before and after a change.
struct PlayerCatCoinChangeEventArgs : engine::Event<PlayerCatCoinChangeEventArgs> {
    std::int64_t LastCatCoin = 0;
    std::int64_t CurrentCatCoin = 0;
};

/// A currency reward that was just applied, and its amount.
struct PlayerCurrencyChangeEventArgs : engine::Event<PlayerCurrencyChangeEventArgs> {
    EnumCurrencyType changedCurrencyType{};
    engine::BigInt changedValue;
};

/// A change of the workshop's sanded-fish stock.
struct PlayerWorkshopSandingFishChangeEventArgs : engine::Event<PlayerWorkshopSandingFishChangeEventArgs> {
    std::int32_t changedValue = 0;
    std::int32_t beforeChangeValue = 0;
    std::int32_t afterChangeValue = 0;
};

/// A change in the number of cards held of one manager, positive when gained.
struct OnManagerCardTipsEventArgs : engine::Event<OnManagerCardTipsEventArgs> {
    std::int32_t value = 0;
    std::int32_t managerid = 0;
};

/// A count behind a manager's unlock condition changed.
struct ManagerConutUpdateEventArgs : engine::Event<ManagerConutUpdateEventArgs> {};

/// A fish kind was upgraded.
struct FishUpgradeEventArgs : engine::Event<FishUpgradeEventArgs> {
    std::int32_t fishId = 0;
};

/// The star-pass level changed.
struct StarPassLevelUpEventArgs : engine::Event<StarPassLevelUpEventArgs> {};

}  // namespace Varnok
