/*
 * Answers whether an order is a VIP one; the variant counts only for normal orders, so other types
 * log a note and give false.
 */
#include "player/ProductOrder.h"

#include "engine/core/Log.h"

namespace Varnok {

bool ProductOrder::IsVip() const {
    if (productOrderType != ProductOrderType::Normal) {
        engine::Log::Info("ProductOrderType is not normal, vip doesn't matter");
        return false;
    }
    return productOrderChildType == ProductOrderChildType::Vip;
}

}  // namespace Varnok
