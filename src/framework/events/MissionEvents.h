#pragma once
// Events the mission counters count progress from, and the mission refresh.

#include <cstdint>

#include "engine/core/BigInt.h"
#include "engine/services/Events.h"

namespace Varnok {

/// A machine rose to a revenue level.
struct MissionMachineLvUpEventArgs : engine::Event<MissionMachineLvUpEventArgs> {
    std::int32_t MachineId = 0;
    std::int32_t MachineLv = 0;
};

/// A machine was built.
struct MissionMachineUnlockEventArgs : engine::Event<MissionMachineUnlockEventArgs> {
    std::int32_t MachineId = 0;
};

/// A fish pond was bought.
struct MissionPurchaseForestEventArgs : engine::Event<MissionPurchaseForestEventArgs> {
    std::int32_t ForestId = 0;
    bool IsPurchased = false;
};

/// A good reached a processing state.
struct MissionProduceEventArgs : engine::Event<MissionProduceEventArgs> {
    std::int32_t ProductId = 0;
    std::int32_t ProductCount = 0;
};

/// A fish was caught.
struct MissionHarvestEventArgs : engine::Event<MissionHarvestEventArgs> {
    std::int32_t FishId = 0;
    std::int32_t FishCount = 0;
};

/// A feeding ended.
struct MissionSowEventArgs : engine::Event<MissionSowEventArgs> {
    std::int32_t FishId = 0;
    std::int32_t FishCount = 0;
};

/// A currency reward was collected: the currency type and the amount.
struct MissionCollectEventArgs : engine::Event<MissionCollectEventArgs> {
    std::int32_t ItemId = 0;
    engine::BigInt ItemCount;
};

/// Coins were earned.
struct MissionEarnCoinEventArgs : engine::Event<MissionEarnCoinEventArgs> {
    engine::BigInt CoinCount;
};

/// A manager rose to a level.
struct MissionHireManagerEventArgs : engine::Event<MissionHireManagerEventArgs> {
    std::int32_t ManagerLv = 0;
    std::int32_t Count = 0;
};

/// Crates were opened.
struct MissionOpenCrateEventArgs : engine::Event<MissionOpenCrateEventArgs> {
    std::int32_t BoxId = 0;
    std::int32_t OpenCount = 0;
};

/// A normal product order was claimed.
struct MissionNormalOrderCompleteEventArgs : engine::Event<MissionNormalOrderCompleteEventArgs> {};

/// A catching or feeding cat was hired.
struct MissionHireWorkerEventArgs : engine::Event<MissionHireWorkerEventArgs> {
    std::int32_t WorkerId = 0;
    std::int32_t WorkerCount = 0;
};

/// A workshop construction step was completed.
struct MissionBuildWorkshopEventArgs : engine::Event<MissionBuildWorkshopEventArgs> {
    std::int32_t StepId = 0;
};

/// A workshop order was completed.
struct MissionWorkshopOrderCompleteEventArgs : engine::Event<MissionWorkshopOrderCompleteEventArgs> {};

/// The player moved on to a stage.
struct MissionEnterStageEventArgs : engine::Event<MissionEnterStageEventArgs> {
    std::int32_t StageId = 0;
};

/// A machine rose to a speed or promotion level.
struct MissionMachineSpeedLvUpEventArgs : engine::Event<MissionMachineSpeedLvUpEventArgs> {
    std::int32_t MachineId = 0;
    std::int32_t SpeedLv = 0;
};

/// A machine's promotion progress changed.
struct MissionMachinePromoteEventArgs : engine::Event<MissionMachinePromoteEventArgs> {
    std::int32_t MachineId = 0;
    std::int32_t PromoteLv = 0;
};

// Declared for mission kinds that nothing fires yet; subscribing to them is valid.
/// Manager cards were collected.
struct MissionCollectCardEventArgs : engine::Event<MissionCollectCardEventArgs> {
    std::int32_t CardId = 0;
    std::int32_t CardCount = 0;
};

/// Fish coin was collected.
struct MissionCollectFishCoinEventArgs : engine::Event<MissionCollectFishCoinEventArgs> {
    std::int64_t FishCoinCount = 0;
};

/// A mission's progress or state changed.
struct MissionRefreshEventArgs : engine::Event<MissionRefreshEventArgs> {
    std::int32_t MissionId = 0;
};

}  // namespace Varnok
