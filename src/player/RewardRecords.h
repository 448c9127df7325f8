#pragma once
// The records a box reward passes around: the boxes drawn and their cards.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/BigInt.h"
#include "framework/events/AdEvents.h"

namespace Varnok {

/// One card drawn from a box: the entry as the box table gives it and, when the draw replaced a
/// random entry, the reward it resolved to (`realType` 0 when not).
struct BoxCard {
    std::array<int, 2> reward{};  // item type and id
    int realType = 0;
    int realId = 0;
    engine::BigInt rewardCount;
};

/// The cards drawn from one box.
struct BoxReward {
    std::vector<BoxCard> boxCards;
    int boxId = 0;
};

}  // namespace Varnok
