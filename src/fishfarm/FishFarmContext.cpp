/*
 * Answers questions of room, speed and time for the fish-farm entities from live data, keeping no
 * state of its own.
 */
#include "fishfarm/FishFarmContext.h"

#include "framework/TimeUtility.h"
#include "player/StageData.h"
#include "player/UserData.h"

namespace Varnok::FishFarm {

bool HasRoom(const DataPlayer& player, int storageId) {
    const StageData* stage = player.StageData();
    if (!stage || !stage->dicCommodity.contains(storageId)) return false;
    if (!player.userData().dicCommodityNum.contains(storageId)) return false;
    return player.GetIsCanCommdity(storageId);
}

int Speed() {
    DataPlayer* player = Player();
    int speed = player ? player->userData().speedUpValueByAdBooster : 1;
    // A stored multiplier of 0 or less reads as 1, so SpeedUp cannot freeze a cat's skeleton.
    return speed > 0 ? speed : 1;
}

std::int64_t NowSeconds() {
    return TimeUtility::GetCurrentTimeStamp();
}

}  // namespace Varnok::FishFarm
