/*
 * Works out what the machine panel shows for a machine and performs its two upgrades, revenue and
 * speed. The query methods only read tables and the record; UpgradeRevenue and UpgradeSpeed change
 * the player, checking first, then paying, updating the record and firing events. SpeedStateOf
 * produces the flags of the same names that UpgradeSpeed takes, so it should be evaluated on the
 * current record before an upgrade.
 */
#include "screens/MachinePanelRules.h"

#include "config/ConfigKeys.h"
#include "config/ProductionData.h"
#include "framework/events/MissionEvents.h"
#include "framework/events/SceneEvents.h"
#include "player/DataPlayer.h"
#include "player/MachineTool.h"
#include "player/PlayerServices.h"

namespace Varnok {

LineButtons MachinePanelRules::LineButtonsOf(int machineId, const std::function<bool(int)>& hasSite) {
    LineButtons b;
    auto site = [&](int id) { return hasSite && hasSite(id); };
    // The last digit of the id is the place in a line of three. For 1012 the neighbours asked
    // about are 1011 and 1013; an id ending in 1 has no previous one and an id ending in 3 no next
    // one. Other digits keep the defaults.
    switch (machineId % 10) {
        case 1:
            b = {true, false, false, true, site(machineId + 1)};
            break;
        case 2:
            b = {true, true, site(machineId - 1), true, site(machineId + 1)};
            break;
        case 3:
            b = {true, true, site(machineId - 1), false, false};
            break;
        default:
            break;
    }
    return b;
}

RevenueMilestone MachinePanelRules::MilestoneOf(const DataMachineMultiple& multiples, int machineId, int level) {
    RevenueMilestone m;
    for (const MachineMultipleData* row : multiples.GetAllLevelData()) {
        if (row->Row().MachineId != machineId) continue;
        // The first row above the level wins, so a machine's rows must come in rising level order.
        // With rows at 25 and 50, level 30 gives last 25 and target 50; level 25 itself counts as
        // reached. A RevenueMultiple of 2000 becomes 2.0.
        if (level < row->Row().Level) {
            m.target = row->Row().Level;
            m.multiple = float(row->Row().RevenueMultiple) / 1000.0f;
            return m;
        }
        m.last = row->Row().Level;
    }
    // Past the last row, or for a machine without rows, the `last` gathered in the loop is
    // dropped.
    return {level, 0, 0};
}

SpeedState MachinePanelRules::SpeedStateOf(const MachineData& machine, const MachineBaseData& record,
                                           const engine::BigInt& coin, int managerLevel,
                                           const DataMachineManagerStage& managerStages, int stageId) {
    SpeedState state;
    const std::vector<int>& evolve = machine.Row().ProgressEvolve;
    const int s = record.subNowLevel;
    state.affordable = coin >= record.progressCost.bi;
    for (std::size_t i = 0; i < evolve.size(); ++i) {
        // With steps {10, 20}, level 7 aims at 10 and is an ordinary upgrade, level 10 is the
        // promotion at index 0, and level 11 skips on to 20.
        if (s > evolve[i]) continue;
        state.targetLevel = evolve[i];
        if (s < evolve[i]) break;
        // A promotion step: the coins and, on this stage, the manager's level decide.
        state.promotion = true;
        // When coins are short the manager is not looked at, so isUp and neededManagerLevel keep
        // their defaults.
        if (!state.affordable) return state;
        state.isUp = true;
        for (const MachineManagerStageData* row : managerStages.GetAllMachineManagerStageData()) {
            const bool mine = row->Row().MachineId == machine.Id() && row->Row().StageId == stageId;
            const auto& needs = row->Row().NeedManagerLevel;
            // NeedManagerLevel runs parallel to ProgressEvolve. If it is shorter, this step has no
            // entry and the row cannot allow the promotion.
            const bool hasNeed = i < needs.size();
            if (mine && hasNeed && needs[i] <= managerLevel) {
                state.canUpSubUpgrade = true;
                state.neededManagerLevel.reset();
                return state;
            }
            state.canUpSubUpgrade = false;
            // Remembered only from this machine's row for this stage, so other rows cannot
            // overwrite it.
            if (mine && hasNeed) state.neededManagerLevel = needs[i];
        }
        return state;
    }
    // Reached below a step, and also when the level is past the last step or there are none; only
    // the coins count then.
    state.canUpSubUpgrade = state.affordable;
    return state;
}

std::string MachinePanelRules::ModifyString(const std::string& name, int firstReplacement, int secondReplacement) {
    const std::size_t i = name.rfind('_');
    if (i == std::string::npos || i == 0) return name;
    // Replaces the one character before the last underscore and everything after it: "icon_1_2"
    // with 14 and 23 becomes "icon_4_3".
    return name.substr(0, i - 1) + std::to_string(firstReplacement % 10) + "_" + std::to_string(secondReplacement % 10);
}

bool MachinePanelRules::UpgradeRevenue(DataPlayer& player, const MachineData& machine, MachineBaseData& record) {
    if (player.userData().coin < record.revenueCost.bi || record.level >= machine.Row().RevenueMaxLevel) return false;
    // The cost is taken from the record before UpdateMachineRevenue receives that record for
    // changing.
    player.AddCoin(-record.revenueCost.bi, true);
    MachineTool::UpdateMachineRevenue(machine, record);
    if (const auto* multiples = PlayerServices::Module<DataMachineMultiple>()) {
        // Compares with the level after the update, so the deposit is made on arriving at a
        // milestone level.
        for (const MachineMultipleData* row : multiples->GetAllLevelData())
            if (row->Row().MachineId == machine.Id() && row->Row().Level == record.level)
                player.SavePiggyBankDiamond(ConfigKeys::kPiggiyBankDepositMachinary.Get());
    }
    PlayerServices::Fire(&player, UpdateMachineCanCreateEventArgs::Create(machine.Id(), record.level));
    PlayerServices::Fire(&player, MissionMachineLvUpEventArgs::Create(machine.Id(), record.level));
    return true;
}

bool MachinePanelRules::UpgradeSpeed(DataPlayer& player, const MachineData& machine, MachineBaseData& record,
                                     bool canUpSubUpgrade, bool isUp) {
    // The coins are tested again here, so a flag worked out earlier cannot lead to an overdraft.
    // `isUp` does not affect the upgrade; it is only passed on in the speed event.
    if (!canUpSubUpgrade || player.userData().coin < record.progressCost.bi ||
        record.subNowLevel >= machine.Row().ProgressMaxLevel)
        return false;
    player.AddCoin(-record.progressCost.bi, true);
    MachineTool::UpdateMachineProgress(machine, record);
    PlayerServices::Fire(&player, UpdateMachineSpeedEventArgs::Create(machine.Id(), isUp));
    PlayerServices::Fire(&player, MissionMachineSpeedLvUpEventArgs::Create(machine.Id(), record.subNowLevel));
    return true;
}

}  // namespace Varnok
