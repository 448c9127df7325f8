#pragma once
// The saved record of one built machine.

#include "framework/BIorF.h"
#include "player/SavedRecord.h"

namespace Varnok {

/// One built machine: its revenue and speed levels, what a cycle pays and takes, and the next prices.
class MachineBaseData : public SavedRecord<MachineBaseData> {
public:
    int id = 0;
    int level = 0;
    BIorF revenue;
    float progress = 0;
    BIorF revenueCost;
    BIorF progressCost;
    int subNowLevel = 0;
    int ProgressEvolve = 0;

    MachineBaseData() = default;
    /// A machine newly built at `startLevel`, in its first evolution stage.
    MachineBaseData(int startLevel, int machineId)
        : id(machineId), level(startLevel), subNowLevel(startLevel), ProgressEvolve(1) {}

    static constexpr auto Fields() {
        using S = MachineBaseData;
        return MakeFields(Field("id", &S::id), Field("level", &S::level), Field("revenue", &S::revenue),
                          Field("progress", &S::progress), Field("revenueCost", &S::revenueCost),
                          Field("progressCost", &S::progressCost), Field("subNowLevel", &S::subNowLevel),
                          Field("ProgressEvolve", &S::ProgressEvolve));
    }
};

}  // namespace Varnok
