#pragma once
// The item service's view of the item tables: the rows a show needs and the groups preload adds.

#include <vector>

#include "config/FrameworkData.h"
#include "framework/items/ItemComponent.h"

namespace Varnok {

/// Every group that some item row names, with its pool parameters (the item service's defaults
/// when the group has no parameter row).
std::vector<ItemGroupSetting> ItemGroupSettings(const DataItem& items);
/// Looks item rows up in `items`, which must outlive the lookup.
ItemComponent::RowLookup ItemRowLookup(const DataItem& items);

}  // namespace Varnok
