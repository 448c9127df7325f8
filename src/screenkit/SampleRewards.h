#pragma once
// Rewards made up for the screens' sample arguments.

#include <cstdint>
#include <memory>

namespace Varnok {

class ItemResourceData;

/// A currency reward of that amount, drawn with that icon of the "Icon" atlas.
std::shared_ptr<ItemResourceData> SampleCurrency(int currencyId, std::int64_t amount, const char* icon);

}  // namespace Varnok
