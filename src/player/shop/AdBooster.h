#pragma once
// One ad-booster offer: a short offer on the main screen that one rewarded ad turns into a bonus.

#include <cstdint>

#include "engine/core/BigInt.h"
#include "engine/core/Ref.h"
#include "player/PlayerTypes.h"

namespace Varnok {

/// Where an ad-booster kind or offer stands.
enum class EnumAdBoosterState : std::int32_t { None = 0, Unusable = 1, Cooling = 2, OnShow = 3, Active = 4, End = 5 };

/// One offer, held in memory only: its kind, its state, its answer window and the reward fixed at
/// creation (item type 1 currency or 6 fish goods).
class AdBooster : public engine::Trackable {
public:
    EnumAdBooster enumAdBooster = EnumAdBooster::VIP_Gold;
    EnumAdBoosterState enumAdBoosterState = EnumAdBoosterState::OnShow;
    bool isTimeLimit = false;
    std::int32_t responseSeconds = 0;
    /// Deadline of the answer window in local ticks: 0 until put on screen, -1 when it never expires.
    std::int64_t enterResponseEndTicks = 0;
    std::int32_t rewardType = 0;
    std::int32_t rewardId = 0;
    engine::BigInt rewardCount;
};

}  // namespace Varnok
