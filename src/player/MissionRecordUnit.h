#pragma once
// The saved progress of one mission.

#include "engine/core/BigInt.h"
#include "player/SavedRecord.h"

namespace Varnok {

/// One mission's saved progress toward its target, and whether its reward was claimed.
class MissionRecordUnit : public SavedRecord<MissionRecordUnit> {
public:
    int missionId = 0;
    int missionType = 0;
    int targetId = 0;
    engine::BigInt targetValue;
    engine::BigInt progressValue;
    bool isRewardReceived = false;

    static constexpr auto Fields() {
        using S = MissionRecordUnit;
        return MakeFields(Field("missionId", &S::missionId), Field("missionType", &S::missionType),
                          Field("targetId", &S::targetId), Field("targetValue", &S::targetValue),
                          Field("progressValue", &S::progressValue), Field("isRewardReceived", &S::isRewardReceived));
    }
};

}  // namespace Varnok
