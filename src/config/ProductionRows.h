#pragma once
// The production tables: player levels, stages, storages, machines, vehicles, tab texts and function unlocks.

#include <string>
#include <vector>

#include "config/RowClass.h"

namespace Varnok {

/// One player level and the experience it takes.
struct DRLevel : engine::Row<DRLevel> {
    static constexpr std::array NoteCells{2};
    std::string NameId;
    int Exp = 0;
    float HalfSize = 0, CameraSize = 0;
    std::vector<int> PurchaseRange, ProductPurchaseRange;
    float PurchaseType = 0;
    int SeaweedNum = 0;
    std::vector<int> RewardGoodsId, RewardNum;
    int GoldBase = 0;
    VARNOK_COLUMNS(NameId, Exp, HalfSize, CameraSize, PurchaseRange, ProductPurchaseRange, PurchaseType, SeaweedNum,
                   RewardGoodsId, RewardNum, GoldBase)
};
VARNOK_ROW(DRLevel);

/// One stage: its prices, rewards, unlocks and scene.
struct DRStage : engine::Row<DRStage> {
    static constexpr std::array NoteCells{3};
    // StageGoldCost and StageInitialGold are big numbers, StageReward a reward text of one part.
    std::string Name, Desc;
    int RevenueMultiple = 0;
    std::string StageGoldCost;
    int StageJellyCost = 0;
    std::string StageReward, StageInitialGold;
    std::vector<int> UnlockMachine;
    int UnlockManager = 0, SceneId = 0;
    std::string Icon, BGM;
    VARNOK_COLUMNS(Name, Desc, RevenueMultiple, StageGoldCost, StageJellyCost, StageReward, StageInitialGold,
                   UnlockMachine, UnlockManager, SceneId, Icon, BGM)
};
VARNOK_ROW(DRStage);

/// Where goods wait between two steps of the chain.
struct DRStorage : engine::Row<DRStorage> {
    // Holds X x Y x Z x 2 half-units; Type 0 machine input, 1 machine output, 2 pond warehouse, 3 goods area.
    int ProcessType = 0, X = 0, Y = 0, Z = 0, Type = 0, AttachIds = 0;
    VARNOK_COLUMNS(ProcessType, X, Y, Z, Type, AttachIds)
};
VARNOK_ROW(DRStorage);

/// One production machine with its revenue and speed curves.
struct DRMachine : engine::Row<DRMachine> {
    // Big numbers are decimal texts: RevenueAdd and RevenueCostBase count thousandths of a coin, the two cost growth
    // factors thousandths (1150 = x1.15); cycle times are milliseconds; ids of 1000 and up are special machines.
    std::string Name, Desc, RevenueTitle, RevenueDesc, SubTitle, SubDesc;
    int EventId = 0;
    std::string RevenueBase, RevenueAdd;
    int RevenueMaxLevel = 0;
    std::string RevenueCostBase, RevenueCostAdd;
    int ProgressBase = 0, ProgressDecrease = 0, ProgressMaxLevel = 0;
    std::string ProgressCostBase, ProgressCostAdd;
    std::vector<int> ProgressEvolve;
    int NeedStage = 0;
    std::vector<int> NeedMachine;
    std::string BuildCost;
    int ManagerId = 0;
    std::string MachineIcon;
    VARNOK_COLUMNS(Name, Desc, RevenueTitle, RevenueDesc, SubTitle, SubDesc, EventId, RevenueBase, RevenueAdd,
                   RevenueMaxLevel, RevenueCostBase, RevenueCostAdd, ProgressBase, ProgressDecrease, ProgressMaxLevel,
                   ProgressCostBase, ProgressCostAdd, ProgressEvolve, NeedStage, NeedMachine, BuildCost, ManagerId,
                   MachineIcon)
};
VARNOK_ROW(DRMachine);

/// The manager levels a machine needs on a stage for each evolve step.
struct DRMachineManagerStage : engine::Row<DRMachineManagerStage> {
    // NeedManagerLevel runs parallel to the machine's ProgressEvolve.
    int StageId = 0, MachineId = 0;
    std::vector<int> EvolveLevel, NeedManagerLevel;
    VARNOK_COLUMNS(StageId, MachineId, EvolveLevel, NeedManagerLevel)
};
VARNOK_ROW(DRMachineManagerStage);

/// A revenue factor a machine gains from a revenue level on.
struct DRMachineMultiple : engine::Row<DRMachineMultiple> {
    // RevenueMultiple in thousandths (2000 = x2), from Level on.
    int MachineId = 0, Level = 0, RevenueMultiple = 0;
    VARNOK_COLUMNS(MachineId, Level, RevenueMultiple)
};
VARNOK_ROW(DRMachineMultiple);

/// One kind of vehicle with its speed, load and price curves.
struct DRVehicle : engine::Row<DRVehicle> {
    // Speeds in hundredths, loads in quarters of a good, the cost growth in thousandths; BuyCost, PickupStorage and
    // StockStorage are "|" lists.
    std::string Name;
    int ManagerId = 0, MaxLevel = 0, SpeedBase = 0;
    float SpeedAdd = 0;
    int CapacityBase = 0, CapacityAdd = 0;
    std::vector<int> CapacityChangeLevel;
    int MaxCapacity = 0, UpgradeCostBase = 0, UpgradeCostAdd = 0, MaxAmount = 0;
    std::string BuyCost, PickupStorage, StockStorage, VehicleIcon, VehicleAddIcon, VehicleCornerMark;
    VARNOK_COLUMNS(Name, ManagerId, MaxLevel, SpeedBase, SpeedAdd, CapacityBase, CapacityAdd, CapacityChangeLevel,
                   MaxCapacity, UpgradeCostBase, UpgradeCostAdd, MaxAmount, BuyCost, PickupStorage, StockStorage,
                   VehicleIcon, VehicleAddIcon, VehicleCornerMark)
};
VARNOK_ROW(DRVehicle);

/// The title and text of a screen tab.
struct DRTabDesc : engine::Row<DRTabDesc> {
    static constexpr std::array NoteCells{2};
    std::string Tab, Desc;
    VARNOK_COLUMNS(Tab, Desc)
};
VARNOK_ROW(DRTabDesc);

/// When a function of the game opens.
struct DRUnlockFuntion : engine::Row<DRUnlockFuntion> {
    static constexpr std::array NoteCells{2};
    std::string EumeId;
    int UnlockType = 0, UnlockValue = 0;
    VARNOK_COLUMNS(EumeId, UnlockType, UnlockValue)
};
VARNOK_ROW(DRUnlockFuntion);

}  // namespace Varnok
