#pragma once
// Events the mission counters count progress from, and the mission refresh.

#include <cstdint>

#include "engine/core/BigInt.h"
#include "engine/services/Events.h"

namespace Varnok {

struct MissionMachineLvUpEventArgs : engine::Event<MissionMachineLvUpEventArgs> {
    std::int32_t MachineId = 0;
    std::int32_t MachineLv = 0;
};

struct MissionMachineUnlockEventArgs : engine::Event<MissionMachineUnlockEventArgs> {
    std::int32_t MachineId = 0;
};

struct MissionPurchaseForestEventArgs : engine::Event<MissionPurchaseForestEventArgs> {
    std::int32_t ForestId = 0;
    bool IsPurchased = false;
};

struct MissionProduceEventArgs : engine::Event<MissionProduceEventArgs> {
    std::int32_t ProductId = 0;
    std::int32_t ProductCount = 0;
};

struct MissionHarvestEventArgs : engine::Event<MissionHarvestEventArgs> {
    std::int32_t FishId = 0;
    std::int32_t FishCount = 0;
};

struct MissionSowEventArgs : engine::Event<MissionSowEventArgs> {
    std::int32_t FishId = 0;
    std::int32_t FishCount = 0;
};

struct MissionCollectEventArgs : engine::Event<MissionCollectEventArgs> {
    std::int32_t ItemId = 0;
    engine::BigInt ItemCount;
};

struct MissionEarnCoinEventArgs : engine::Event<MissionEarnCoinEventArgs> {
    engine::BigInt CoinCount;
};

struct MissionHireManagerEventArgs : engine::Event<MissionHireManagerEventArgs> {
    std::int32_t ManagerLv = 0;
    std::int32_t Count = 0;
};

struct MissionOpenCrateEventArgs : engine::Event<MissionOpenCrateEventArgs> {
    std::int32_t BoxId = 0;
    std::int32_t OpenCount = 0;
};

struct MissionNormalOrderCompleteEventArgs : engine::Event<MissionNormalOrderCompleteEventArgs> {};

struct MissionHireWorkerEventArgs : engine::Event<MissionHireWorkerEventArgs> {
    std::int32_t WorkerId = 0;
    std::int32_t WorkerCount = 0;
};

struct MissionBuildWorkshopEventArgs : engine::Event<MissionBuildWorkshopEventArgs> {
    std::int32_t StepId = 0;
};

struct MissionWorkshopOrderCompleteEventArgs : engine::Event<MissionWorkshopOrderCompleteEventArgs> {};

struct MissionEnterStageEventArgs : engine::Event<MissionEnterStageEventArgs> {
    std::int32_t StageId = 0;
};

struct MissionMachineSpeedLvUpEventArgs : engine::Event<MissionMachineSpeedLvUpEventArgs> {
    std::int32_t MachineId = 0;
    std::int32_t SpeedLv = 0;
};

struct MissionMachinePromoteEventArgs : engine::Event<MissionMachinePromoteEventArgs> {
    std::int32_t MachineId = 0;
    std::int32_t PromoteLv = 0;
};

// Declared for mission kinds that nothing counts yet; subscribing to them is valid.
struct MissionCollectCardEventArgs : engine::Event<MissionCollectCardEventArgs> {
    std::int32_t CardId = 0;
    std::int32_t CardCount = 0;
};

struct MissionCollectFishCoinEventArgs : engine::Event<MissionCollectFishCoinEventArgs> {
    std::int64_t FishCoinCount = 0;
};

/// A mission's progress or state changed.
struct MissionRefreshEventArgs : engine::Event<MissionRefreshEventArgs> {
    std::int32_t MissionId = 0;
};

}  // namespace Varnok
