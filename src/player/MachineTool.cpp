/*
 * Turns table rows and the player's saved progress into a machine's revenue, cycle time and
 * upgrade prices. An upgrade raises the level first, takes the machine's old share out of the
 * stage's coins per minute, stores the new figure, adds the new share back and then prices the
 * next level. The stage total is thus a running sum, which holds only while stored revenues and
 * cycle times change through these steps or are followed by a full recount.
 */
#include "player/MachineTool.h"

#include <algorithm>

#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "player/DataPlayer.h"
#include "services/Tracking.h"

namespace Varnok {

namespace {

DataPlayer& MachinePlayer() {
    return GameEntry::Data()->Get<DataPlayer>();
}

engine::BigInt ParseBig(const std::string& text) {
    // Text that does not parse counts as 0 instead of raising.
    return engine::BigInt::Parse(text).value_or(engine::BigInt(0));
}

// Machines of id 1000 and up are special and never count toward the coins per minute.
bool CountsPerMinute(const MachineBaseData& machine) {
    return machine.id < 1000 && machine.progress != 0;
}

// Divides by the cycle time, so CountsPerMinute must be tested first. Revenue 50 every 2.5 seconds
// gives 1200 a minute.
BIorF PerMinute(const MachineBaseData& machine) {
    return machine.revenue / BIorF(machine.progress) * BIorF(60.0f);
}

StageData& CurrentStage() {
    UserData& player = MachinePlayer().userData();
    return player.dicStageData.at(player.currentStage);
}

// Multiplies `price` by `ratio` `times` times, one step at a time, so an overflow moves to integers.
BIorF Grow(BIorF price, const BIorF& ratio, int times) {
    for (int i = 0; i < times; ++i) price = price * ratio;
    return price;
}

}  // namespace

BIorF MachineTool::MachineRevenue(const MachineData& machineData) {
    const auto& row = machineData.Row();
    int id = machineData.Id();
    const UserData& player = MachinePlayer().userData();
    int level = CurrentStage().dicMachine.at(id).level;

    BIorF revenue(ParseBig(row.RevenueBase));
    if (level != 1) revenue = revenue + BIorF(ParseBig(row.RevenueAdd) / 1000) * BIorF(float(level - 1));

    // A power whose integer part is 0 means no such card and leaves the revenue alone.
    for (auto [skill, target] : {std::pair{1, id}, std::pair{1, -1}, std::pair{16, -1}}) {
        // The powers stack by multiplication: 2 for this machine and 3 for target -1 give six
        // times the revenue.
        BIorF power = MachinePlayer().GetManagerSkillPower(skill, target);
        if (!power.bi.IsZero()) revenue = revenue * power;
    }

    int lastMultiple = 0;
    bool found = false;
    for (const auto* multiple : GameEntry::Data()->Get<DataMachineMultiple>().GetAllLevelData()) {
        const auto& m = multiple->Row();
        if (m.MachineId != id || m.Level > level) continue;
        // Each row of this machine at or below its level applies, so multiples of 2000 and 1500
        // together triple the revenue.
        revenue = revenue * BIorF(float(m.RevenueMultiple) / 1000.0f);
        lastMultiple = m.Id;
        found = true;
    }
    // Only the last matching row in table order is reported, and once until Clear, so merely
    // asking for the revenue can send an event.
    if (found && std::find(multipleIdList_.begin(), multipleIdList_.end(), lastMultiple) == multipleIdList_.end()) {
        multipleIdList_.push_back(lastMultiple);
        if (auto* tracking = Tracking::instance.Get()) tracking->MachinUpgradeEvent(lastMultiple, player.stageId);
    }

    if (player.stageId != 1) {
        int sum = 0;
        const auto& stages = GameEntry::Data()->Get<DataStageTable>();
        for (int stage = 2; stage <= player.stageId; ++stage)
            sum += stages.GetStageTableData(stage)->Row().RevenueMultiple;
        // Stage multiples are added up, not multiplied: 2 for stage 2 and 3 for stage 3 make 5 at
        // stage 3.
        revenue = revenue * BIorF(float(sum));
    }
    return revenue;
}

float MachineTool::MachineTime(const MachineData& machineData, const MachineBaseData& machineBaseData) {
    const auto& row = machineData.Row();
    // Base 5000 and decrease 100 at speed level 11 give (5000 - 1000) / 1000 = 4 seconds.
    return (float(row.ProgressBase) - float(row.ProgressDecrease) * float(machineBaseData.subNowLevel - 1)) / 1000.0f;
}

BIorF MachineTool::MachineRevenueUpCost(const MachineData& machineData, const MachineBaseData& machineBaseData) {
    const auto& row = machineData.Row();
    BIorF price(ParseBig(row.RevenueCostBase) / 1000);
    BIorF ratio(ParseBig(row.RevenueCostAdd).ToFloat() / 1000.0f);
    // Level 1 pays the base price. A base of 100000 and an add of 1500 mean price 100 and ratio
    // 1.5, so level 3 costs 225.
    return Grow(price, ratio, machineBaseData.level - 1);
}

BIorF MachineTool::MachineTimeUpCost(const MachineData& machineData, const MachineBaseData& machineBaseData) {
    const auto& row = machineData.Row();
    BIorF price(ParseBig(row.ProgressCostBase));
    BIorF ratio(ParseBig(row.ProgressCostAdd).ToFloat() / 1000.0f);
    return Grow(price, ratio, machineBaseData.subNowLevel - 1);
}

MachineBaseData& MachineTool::UpdateMachineRevenue(const MachineData& machineData, MachineBaseData& machine) {
    StageData& stage = CurrentStage();
    ++machine.level;
    // The old share must go before the revenue is overwritten, or the total would keep a part
    // nobody can subtract later.
    if (CountsPerMinute(machine)) stage.allMachineRevenue = stage.allMachineRevenue - PerMinute(machine);
    // MachineRevenue looks the level up by id in the current stage, so `machine` must be that
    // stage's own record for the raised level to count.
    machine.revenue = MachineRevenue(machineData);
    if (CountsPerMinute(machine)) stage.allMachineRevenue = stage.allMachineRevenue + PerMinute(machine);
    machine.revenueCost = MachineRevenueUpCost(machineData, machine);
    return machine;
}

void MachineTool::SumAllMachineRevenue(StageData& stage) {
    BIorF sum;
    for (const auto& [id, machine] : stage.dicMachine)
        if (CountsPerMinute(machine)) sum = sum + PerMinute(machine);
    stage.allMachineRevenue = sum;
}

MachineBaseData& MachineTool::UpdateMachineProgress(const MachineData& machineData, MachineBaseData& machine) {
    StageData& stage = CurrentStage();
    ++machine.subNowLevel;
    // A machine whose cycle time is still 0 has no share to take out; it first enters the total
    // after MachineTime has set one.
    if (CountsPerMinute(machine)) stage.allMachineRevenue = stage.allMachineRevenue - PerMinute(machine);
    machine.progress = MachineTime(machineData, machine);
    if (CountsPerMinute(machine)) stage.allMachineRevenue = stage.allMachineRevenue + PerMinute(machine);
    machine.progressCost = MachineTimeUpCost(machineData, machine);
    return machine;
}

}  // namespace Varnok
