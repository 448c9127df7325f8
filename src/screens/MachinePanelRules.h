#pragma once
// The rules behind the machine panel: browsing along a line, the revenue milestone, the speed and
// promotion state, and the revenue and speed purchases.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/BigInt.h"

namespace Varnok {

class DataMachineManagerStage;
class DataMachineMultiple;
class DataPlayer;
class MachineBaseData;
class MachineData;

/// The two line buttons of the panel: shown, and interactable when shown. `changed` is false for
/// a line number the panel leaves as it was.
struct LineButtons {
    bool changed = false;
    bool leftShown = false, leftOn = false, rightShown = false, rightOn = false;
};

/// The next revenue multiple of a machine: the level it starts at, the level last passed, and
/// the multiple (0 when none lies ahead).
struct RevenueMilestone {
    int target = 0;
    int last = 0;
    float multiple = 0;
    float Progress(int level) const { return target == last ? 1.0f : float(level - last) / float(target - last); }
};

/// What the speed button offers: a plain step or a promotion, whether it may be bought, the next
/// promotion level and the manager level a promotion still needs.
struct SpeedState {
    bool promotion = false;
    bool isUp = false;
    bool canUpSubUpgrade = false;
    bool affordable = false;
    std::optional<int> targetLevel;
    std::optional<int> neededManagerLevel;
};

class MachinePanelRules {
public:
    /// By the line number (id % 10): line 1 goes right, line 3 goes left, line 2 both ways; a
    /// direction is open only towards a machine that has a site on the stage.
    static LineButtons LineButtonsOf(int machineId, const std::function<bool(int machineId)>& hasSite);
    static RevenueMilestone MilestoneOf(const DataMachineMultiple& multiples, int machineId, int level);
    static SpeedState SpeedStateOf(const MachineData& machine, const MachineBaseData& record,
                                   const engine::BigInt& coin, int managerLevel,
                                   const DataMachineManagerStage& managerStages, int stageId);
    /// The skill icon of a model stage and line: the digits around the name's last "_" replaced.
    static std::string ModifyString(const std::string& name, int firstReplacement, int secondReplacement);
    /// The ids of the step toggles' machines: step 2, 3 and 4 of the machine's line.
    static bool HasStepToggles(int machineId) {
        return machineId != 101 && machineId != 102 && machineId != 10101 && machineId != 10102;
    }

    /// One revenue level up; false when the coins are short or the level is at its maximum. Each
    /// multiple that starts at the new level deposits diamonds in the piggy bank.
    static bool UpgradeRevenue(DataPlayer& player, const MachineData& machine, MachineBaseData& record);
    /// One speed level up (a plain step or a promotion); false unless `canUpSubUpgrade`, the
    /// coins and the speed level allow it.
    static bool UpgradeSpeed(DataPlayer& player, const MachineData& machine, MachineBaseData& record,
                             bool canUpSubUpgrade, bool isUp);
};

}  // namespace Varnok
