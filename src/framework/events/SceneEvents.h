#pragma once
// Events of the level scene: machines, managers, floating coins and the scene change.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/Events.h"
#include "framework/GameTypes.h"

namespace Varnok {

/// A machine was just built.
struct CreatMachineTipEventArgs : engine::Event<CreatMachineTipEventArgs> {
    std::int32_t machineId = 0;
};

/// A machine and its level now, so that build spots that depend on it can show.
struct UpdateMachineCanCreateEventArgs : engine::Event<UpdateMachineCanCreateEventArgs> {
    std::int32_t machineId = 0;
    std::int32_t machineLevel = 0;
};

/// A machine's speed or promotion level changed; `isUp` when it rose.
struct UpdateMachineSpeedEventArgs : engine::Event<UpdateMachineSpeedEventArgs> {
    std::int32_t machineId = 0;
    bool isUp = false;
};

/// A machine input storage just received a good.
struct MachineWakeUpEventArgs : engine::Event<MachineWakeUpEventArgs> {
    std::int32_t storageId = 0;
};

/// A floating coin label to show.
struct DroppedCoinsEventArgs : engine::Event<DroppedCoinsEventArgs> {
    EneityDataDroppedCoins* CoinData = nullptr;  // the firer's show record
};

/// An entity whose animation ended and which is to be hidden.
struct HideEntityEventArgs : engine::Event<HideEntityEventArgs> {
    std::int32_t EntityId = -1;
};

/// A manager cat to create: the manager, or -1 for a booster's visiting cat and its booster.
struct CreatManagerEntityEventArgs : engine::Event<CreatManagerEntityEventArgs> {
    std::int32_t managerId = 0;
    AdBooster* adBooster = nullptr;  // the firer's booster, none for a manager
};

/// A manager's timed skill reward was claimed.
struct ManagerClaimEventArgs : engine::Event<ManagerClaimEventArgs> {
    std::int32_t managerId = 0;
};

/// The visiting cat has left.
struct ManagerBackEntityEventArgs : engine::Event<ManagerBackEntityEventArgs> {};

/// A manager skill changed: the skill type and its target machine or vehicle, -1 for all.
struct ManagerUpdateEventArgs : engine::Event<ManagerUpdateEventArgs> {
    std::int32_t skillId = 0;
    std::int32_t skillTarget = 0;
};

/// A manager's automation switch changed.
struct ManagerAotuStateChangedEventArgs : engine::Event<ManagerAotuStateChangedEventArgs> {
    std::int32_t managerId = 0;
};

/// The managers whose card can be levelled now.
struct ManagerRedPointChangedTipsEventArgs : engine::Event<ManagerRedPointChangedTipsEventArgs> {
    std::vector<std::int32_t> managerRedPoint;
};

/// The build-panel entries that carry a red point.
struct BuildRedPointChangedTipsEventArgs : engine::Event<BuildRedPointChangedTipsEventArgs> {
    std::vector<std::int32_t> buildRedPoint;
};

/// The machine form's redraw, handed to the level controller; empty when the form closes.
struct UIMachineRefreshUIEventArgs : engine::Event<UIMachineRefreshUIEventArgs> {
    std::function<void(MachineData*)> RefreshUI;
};

/// The machine form is to redraw itself.
struct UIMachineRefreshSelfUIEventArgs : engine::Event<UIMachineRefreshSelfUIEventArgs> {};

/// The level is built and the scene-change curtain may go.
struct CloseDownLoadFormEventArgs : engine::Event<CloseDownLoadFormEventArgs> {};

/// The scene of the stage to switch to.
struct ChangeSceneEventArgs : engine::Event<ChangeSceneEventArgs> {
    std::int32_t SceneId = 0;
};

/// The level's speed factor.
struct LevelSpeedChangeEventArgs : engine::Event<LevelSpeedChangeEventArgs> {
    float Speed = 1.0f;
};

/// The stun cat finished at a machine kind (a scene prototype's event).
struct BeatIceBrokeEventArgs : engine::Event<BeatIceBrokeEventArgs> {
    std::string EnumName;
};

/// The level went up (declared; nothing fires it).
struct LevelUpEventArgs : engine::Event<LevelUpEventArgs> {};

/// Storage capacities are to be recomputed for a machine (declared; nothing fires it).
struct UpdateDicCommunityEventArgs : engine::Event<UpdateDicCommunityEventArgs> {
    std::int32_t machineId = 0;
};

/// Machine spots are to re-check whether they may be built (declared; nothing fires it, and it
/// carries nothing).
struct UpdateIsGetEventArgs : engine::Event<UpdateIsGetEventArgs> {};

}  // namespace Varnok
