/*
 * Fills in a currency reward whose atlas and icon name stay separate here; RewardCell::Fill joins
 * them with a slash when it draws the cell.
 */
#include "screenkit/SampleRewards.h"

#include "framework/GameTypes.h"
#include "services/ItemResourceData.h"

namespace Varnok {

std::shared_ptr<ItemResourceData> SampleCurrency(int currencyId, std::int64_t amount, const char* icon) {
    auto reward = std::make_shared<ItemResourceData>();
    reward->ItemType = int(EnumItemType::Currency);
    reward->Id = currencyId;
    reward->Number = engine::BigInt(amount);
    reward->Atlas = ItemResourceData::kDefaultAtlas;
    reward->Icon = icon;
    return reward;
}

}  // namespace Varnok
