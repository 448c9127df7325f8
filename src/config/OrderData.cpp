#include "config/OrderData.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "framework/DataComponent.h"

namespace Varnok {

VARNOK_DATA_MODULE(DataOrder);

void DataOrder::OnPreload() {
    LoadDataTable("OrderGem");
    LoadDataTable("OrderReward");
}

void DataOrder::OnLoad() {
    const auto* gems = Table<DROrderGem>("OrderGem");
    if (!gems) throw std::runtime_error("Can not get data table OrderGem");
    const auto* rewards = Table<DROrderReward>("OrderReward");
    if (!rewards) throw std::runtime_error("Can not get data table OrderReward");

    dicOrderGemData_.Clear();
    dicOrderRewardData_.Clear();
    for (const auto& row : gems->Rows()) dicOrderGemData_.Add(row->Id, std::make_unique<OrderGemData>(*row));
    lstOrderGemData_ = dicOrderGemData_.All();
    // Stable, so rows of equal times keep their table order.
    std::stable_sort(lstOrderGemData_.begin(), lstOrderGemData_.end(),
                     [](const OrderGemData* a, const OrderGemData* b) { return a->RemainTime() < b->RemainTime(); });
    for (const auto& row : rewards->Rows()) dicOrderRewardData_.Add(row->Id, std::make_unique<OrderRewardData>(*row));
}

const OrderRewardData& DataOrder::GetOrderRewardDataByOrderRange(int orderRandge) const {
    if (orderRandge <= 0 || orderRandge > 100)
        throw std::out_of_range(fmt::format("orderRange is rangeIn (0, 100], param orderRange = {0}", orderRandge));
    for (const auto* row : dicOrderRewardData_.All())
        if (row->OrderRangeMin() <= orderRandge && orderRandge <= row->OrderRangeMax()) return *row;
    throw std::out_of_range(fmt::format("can not find orderRewardData, param orderRange = {0}", orderRandge));
}

const OrderGemData* DataOrder::GetOrderGamDataByRemainTime(int remainTime) const {
    int priced = NoAds() && remainTime > kNoAdsPricedSeconds ? kNoAdsPricedSeconds : remainTime;
    for (const auto* row : lstOrderGemData_)
        if (row->RemainTime() >= priced) return row;
    return lstOrderGemData_.empty() ? nullptr : lstOrderGemData_.back();
}

}  // namespace Varnok
