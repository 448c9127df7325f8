#pragma once
// The saved record of one product order.

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/core/BigInt.h"
#include "framework/GameTypes.h"
#include "player/PlayerTypes.h"
#include "player/SavedRecord.h"

namespace Varnok {

/// One reward of an order: item type, item id and count.
using RewardEntry = std::tuple<EnumItemType, int, engine::BigInt>;

/// One product order: what it asks for, how much has been delivered and what it pays.
class ProductOrder : public SavedRecord<ProductOrder> {
public:
    ProductOrderState productOrderState = ProductOrderState::NoticeBoard;
    ProductOrderType productOrderType = ProductOrderType::Normal;
    ProductOrderChildType productOrderChildType = ProductOrderChildType::None;
    std::vector<RewardEntry> rewards;
    /// 1, or 2 when the order was accepted with the ad double; a new order starts at 1.
    int adAddition = 1;
    FishCommodityState needFishCommodityState = FishCommodityState::None;
    int needProductCount = 0;
    int finishedProductCount = 0;
    int publisherId = 0;
    std::int64_t completedTicks = 0;

    static constexpr auto Fields() {
        using S = ProductOrder;
        return MakeFields(
            Field("productOrderState", &S::productOrderState), Field("productOrderType", &S::productOrderType),
            Field("productOrderChildType", &S::productOrderChildType), Field("rewards", &S::rewards),
            Field("adAddition", &S::adAddition), Field("needFishCommodityState", &S::needFishCommodityState),
            Field("needProductCount", &S::needProductCount), Field("finishedProductCount", &S::finishedProductCount),
            Field("publisherId", &S::publisherId), Field("completedTicks", &S::completedTicks));
    }
};

}  // namespace Varnok
