/*
 * Turns the packed text cells of shop items and packs into ready values while the wrappers are
 * constructed, so a malformed item raises during table load.
 */
#include "config/ShopData.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Varnok {

namespace {

// Requires the whole piece to be consumed: "12a" stops after 2 of 3 characters and raises, as do
// empty or overflowing pieces.
int ParseWhole(const std::string& text, const DRShopItem& row) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size())
        throw std::invalid_argument(
            fmt::format("ShopItem Item is not three integers: Id = {0}, Item = {1}", row.Id, row.Item));
    return value;
}

}  // namespace

ShopItemData::ShopItemData(const DRShopItem& row) : RowData(row) {
    std::vector<std::string> parts = SplitKeepingEmpty(row.Item, '_');
    if (parts.size() != 3)
        throw std::invalid_argument(fmt::format(
            "ShopItem 表中 Item 字段没有分为 3段，是配置错误？还是新设定？ Id = {0},Item = {1}", row.Id, row.Item));
    for (std::size_t i = 0; i < 3; ++i) itemInfo[i] = ParseWhole(parts[i], row);
}

// An empty reward cell yields one empty string, not an empty list.
PackageData::PackageData(const DRPackage& row)
    : RowData(row), rewards(SplitBars(row.Reward)), showRewards(SplitBars(row.ShowReward)) {}

}  // namespace Varnok
