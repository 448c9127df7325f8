#pragma once
// Events of the product orders' life cycle, each naming the notice board concerned.

#include <cstdint>

#include "engine/services/Events.h"
#include "framework/GameTypes.h"

namespace Varnok {

/// Notice-board orders were generated.
struct ProductOrderCreateEventArgs : engine::Event<ProductOrderCreateEventArgs> {
    ProductOrderType productOrderType{};
};

/// An order was accepted, or moved from the wait queue to running.
struct ProductOrderOpenEventArgs : engine::Event<ProductOrderOpenEventArgs> {
    ProductOrderType productOrderType{};
};

/// Delivery progress of the running order changed.
struct ProductOrderGoingEventArgs : engine::Event<ProductOrderGoingEventArgs> {
    ProductOrderType productOrderType{};
};

/// The running order has received all its goods.
struct ProductOrderFinishRequireEventArgs : engine::Event<ProductOrderFinishRequireEventArgs> {
    ProductOrderType productOrderType{};
};

/// A finished order's reward was claimed.
struct ProductOrderClaimEventArgs : engine::Event<ProductOrderClaimEventArgs> {
    ProductOrderType productOrderType{};
};

/// The running order was cancelled.
struct ProductOrderCancelEventArgs : engine::Event<ProductOrderCancelEventArgs> {
    ProductOrderType productOrderType{};
};

/// A notice board entered its refresh cool-down.
struct ProductOrderEnterCoolingEventArgs : engine::Event<ProductOrderEnterCoolingEventArgs> {
    ProductOrderType productOrderType{};
};

/// An order started running: the vehicle that serves it, the goods still to deliver and the
/// processing state they need.
struct HaveProductOrderEventArgs : engine::Event<HaveProductOrderEventArgs> {
    std::int32_t vehicleId = 0;
    std::int32_t count = 0;
    FishCommodityState state{};
};

/// The running order stopped; the vehicle that served it.
struct StopProductOrderEventArgs : engine::Event<StopProductOrderEventArgs> {
    std::int32_t vehicleId = 0;
};

}  // namespace Varnok
