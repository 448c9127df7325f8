#pragma once
// The saved record of one kind of vehicle.

#include <memory>
#include <vector>

#include "framework/BIorF.h"
#include "player/Goods.h"
#include "player/SavedRecord.h"

namespace Varnok {

/// One kind of vehicle of a stage: level, speed, load, wake timer, route and the goods on board.
class CarBaseData : public SavedRecord<CarBaseData> {
public:
    int id = 0;
    int level = 0;
    float speed = 0;
    float baseSpeed = 0;
    int capactity = 0;
    int maxCapactity = 0;
    bool automation = false;
    int Amount = 0;
    BIorF UpgradeCost;
    int wakeTime = 0;
    float wakeNowTime = 0;
    bool wakeUpState = false;
    std::vector<int> takeIndex;
    std::vector<int> putIndex;
    /// One list per vehicle of this kind; goods are owned here while on board, so events may point at them.
    std::vector<std::vector<std::unique_ptr<FishCommodityData>>> haveFish;
    std::vector<int> carGoingIndex;

    static constexpr auto Fields() {
        using S = CarBaseData;
        return MakeFields(Field("id", &S::id), Field("level", &S::level), Field("speed", &S::speed),
                          Field("baseSpeed", &S::baseSpeed), Field("capactity", &S::capactity),
                          Field("maxCapactity", &S::maxCapactity), Field("automation", &S::automation),
                          Field("Amount", &S::Amount), Field("UpgradeCost", &S::UpgradeCost),
                          Field("wakeTime", &S::wakeTime), Field("wakeNowTime", &S::wakeNowTime),
                          Field("wakeUpState", &S::wakeUpState), Field("takeIndex", &S::takeIndex),
                          Field("putIndex", &S::putIndex), Field("haveFish", &S::haveFish),
                          Field("carGoingIndex", &S::carGoingIndex));
    }
};

}  // namespace Varnok
