#pragma once
// The prices of a production machine: revenue per good, cycle time and the next upgrades.

#include <vector>

#include "config/ProductionData.h"
#include "framework/BIorF.h"
#include "player/MachineBaseData.h"
#include "player/StageData.h"

namespace Varnok {

/// Prices machines from their Machine row, the machine multiples, the stage bonus and the
/// player's manager skills, and keeps the stage's coins per minute in step with every upgrade.
class MachineTool {
public:
    /// Coins per good at the revenue level of the machine's record in the current stage.
    static BIorF MachineRevenue(const MachineData& machineData);
    /// Seconds of one cycle at the record's speed level.
    static float MachineTime(const MachineData& machineData, const MachineBaseData& machineBaseData);
    /// The price of the next revenue level.
    static BIorF MachineRevenueUpCost(const MachineData& machineData, const MachineBaseData& machineBaseData);
    /// The price of the next speed level.
    static BIorF MachineTimeUpCost(const MachineData& machineData, const MachineBaseData& machineBaseData);
    /// One revenue level up: the new revenue, its price and the stage total. The level cap is the
    /// screen's to test.
    static MachineBaseData& UpdateMachineRevenue(const MachineData& machineData, MachineBaseData& machineBaseData);
    /// One speed level up: the new cycle time, its price and the stage total.
    static MachineBaseData& UpdateMachineProgress(const MachineData& machineData, MachineBaseData& machineBaseData);
    /// Sums the stage's coins per minute anew from every machine's revenue and cycle time.
    static void SumAllMachineRevenue(StageData& stage);
    /// Forgets the multiples already reported, when a stage is opened for the first time.
    static void Clear() { multipleIdList_.clear(); }
    /// The multiple rows already reported to analytics.
    static const std::vector<int>& multipleIdList() { return multipleIdList_; }

private:
    static inline std::vector<int> multipleIdList_;
};

}  // namespace Varnok
