#pragma once
// A good as the goods events carry it, and back.

#include "framework/events/GoodsEvents.h"
#include "player/Goods.h"

namespace Varnok {

inline CommodityCopy CopyOf(const FishCommodityData& good) {
    return {good.id, good.fishId, good.state};
}

inline FishCommodityData FromCopy(const CommodityCopy& copy) {
    FishCommodityData good;
    good.id = copy.id;
    good.fishId = copy.fishId;
    good.state = copy.state;
    return good;
}

}  // namespace Varnok
