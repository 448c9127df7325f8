#include "config/ItemTables.h"

#include <set>

#include "framework/AssetUtility.h"

namespace Varnok {

std::vector<ItemGroupSetting> ItemGroupSettings(const DataItem& items) {
    std::vector<ItemGroupSetting> settings;
    std::set<int> seen;
    for (const ItemData* item : items.GetAllItemData()) {
        const ItemGroupData& group = item->Group();
        if (!seen.insert(group.Id()).second) continue;
        ItemGroupSetting setting;
        setting.name = group.Row().Name;
        if (const PoolParamData* pool = group.PoolParam()) {
            setting.instanceAutoReleaseInterval = pool->Row().InstanceAutoReleaseInterval;
            setting.instanceCapacity = pool->Row().InstanceCapacity;
            setting.instanceExpireTime = pool->Row().InstanceExpireTime;
            setting.instancePriority = pool->Row().InstancePriority;
        }
        settings.push_back(std::move(setting));
    }
    return settings;
}

ItemComponent::RowLookup ItemRowLookup(const DataItem& items) {
    return [&items](std::int32_t itemId) -> std::optional<ItemRow> {
        const ItemData* item = items.GetItemData(itemId);
        if (!item) return std::nullopt;
        return ItemRow{AssetUtility::ResourceNameOrSame(item->AssetPath()), item->Group().Row().Name};
    };
}

}  // namespace Varnok
