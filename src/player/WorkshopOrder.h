#pragma once
// The saved record of one workshop order.

#include <cstdint>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "player/PlayerTypes.h"
#include "player/ProductOrder.h"
#include "player/SavedRecord.h"

namespace Varnok {

/// One request to cook a blueprint: its step under way, its deadlines, materials and rewards.
/// Times are local ticks; 0 means none. A rewarded-ad answer that arrives later holds the order
/// weakly, so it can tell whether the order is still the one it was asked for.
class WorkshopOrder : public SavedRecord<WorkshopOrder>, public engine::Trackable {
public:
    WorkshopOrderState workshopOrderState = WorkshopOrderState::NoticeBoard;
    int configWorkshopOrderId = 0;
    int completedStep = 0;
    std::vector<RewardEntry> rewards;
    std::int64_t beginOrderTimeTicks = 0;
    std::int64_t endOrderTimeTicks = 0;
    std::int64_t totalSkipTicks = 0;
    std::int64_t skipLimitTimeTicks = 0;
    bool isVip = false;
    engine::OrderedMap<int, bool> extraRewardExist;
    int revenueMinute = 0;
    std::int64_t acceptDeadline = 0;
    std::int64_t completedDeadline = 0;
    bool isSelected = false;
    int publisherId = 0;
    engine::OrderedMap<int, int> buildTimes;
    int totalBuildTime = 0;
    engine::OrderedMap<int, engine::OrderedMap<int, int>> dicStep2dicMatId2MatCount;
    engine::OrderedMap<int, int> dicMatId2TotalMatCount;

    static constexpr auto Fields() {
        using S = WorkshopOrder;
        return MakeFields(
            Field("workshopOrderState", &S::workshopOrderState),
            Field("configWorkshopOrderId", &S::configWorkshopOrderId), Field("completedStep", &S::completedStep),
            Field("rewards", &S::rewards), Field("beginOrderTimeTicks", &S::beginOrderTimeTicks),
            Field("endOrderTimeTicks", &S::endOrderTimeTicks), Field("totalSkipTicks", &S::totalSkipTicks),
            Field("skipLimitTimeTicks", &S::skipLimitTimeTicks), Field("isVip", &S::isVip),
            Field("extraRewardExist", &S::extraRewardExist), Field("revenueMinute", &S::revenueMinute),
            Field("acceptDeadline", &S::acceptDeadline), Field("completedDeadline", &S::completedDeadline),
            Field("isSelected", &S::isSelected), Field("publisherId", &S::publisherId),
            Field("buildTimes", &S::buildTimes), Field("totalBuildTime", &S::totalBuildTime),
            Field("dicStep2dicMatId2MatCount", &S::dicStep2dicMatId2MatCount),
            Field("dicMatId2TotalMatCount", &S::dicMatId2TotalMatCount));
    }
};

}  // namespace Varnok
