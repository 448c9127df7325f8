#include "fishfarm/FishFarmContext.h"

#include "framework/TimeUtility.h"

namespace Varnok::FishFarm {

int Speed() {
    DataPlayer* player = Player();
    int speed = player ? player->userData().speedUpValueByAdBooster : 1;
    return speed > 0 ? speed : 1;
}

std::int64_t NowSeconds() {
    return TimeUtility::GetCurrentTimeStamp();
}

}  // namespace Varnok::FishFarm
