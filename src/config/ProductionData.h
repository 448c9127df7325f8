#pragma once
// Read-only modules over the production tables: player levels, machines, machine manager stages,
// machine multiples, stages, storages, tab texts, function unlocks and vehicles.

#include <functional>
#include <string>
#include <vector>

#include "config/ProductionRows.h"
#include "config/TableData.h"

namespace Varnok {

/// One player level.
class LevelData : public RowData<DRLevel> {
public:
    using RowData::RowData;
    /// The level's title in the player's language.
    std::string Name() const;
};

/// One machine, with its look icons split once.
class MachineData : public RowData<DRMachine> {
public:
    explicit MachineData(const DRMachine& row);
    /// One sprite name per look; an empty text gives one empty piece.
    const std::vector<std::string>& MachineIcon() const { return machineIcon_; }

private:
    std::vector<std::string> machineIcon_;
};

/// The manager levels a machine needs on one stage.
using MachineManagerStageData = RowData<DRMachineManagerStage>;
/// One revenue factor of a machine.
using MachineMultipleData = RowData<DRMachineMultiple>;
/// One stage.
using StageTableData = RowData<DRStage>;
/// One goods storage.
using StorageData = RowData<DRStorage>;
/// One tab text.
using TabDescData = RowData<DRTabDesc>;
/// One function unlock.
using UnlockFuntionData = RowData<DRUnlockFuntion>;

/// One kind of vehicle, with its storage lists split once.
class VehicleData : public RowData<DRVehicle> {
public:
    explicit VehicleData(const DRVehicle& row);
    /// Storage ids as decimal texts, one per piece of the "|" list.
    const std::vector<std::string>& PickupStorage() const { return pickupStorage_; }
    const std::vector<std::string>& StockStorage() const { return stockStorage_; }
    /// The i-th piece, or the empty text when `i` is outside the list.
    std::string PickupStorageByIndex(int i) const;
    std::string StockStorageByIndex(int i) const;

private:
    std::vector<std::string> pickupStorage_;
    std::vector<std::string> stockStorage_;
};

/// Player levels by level number.
class DataLevel : public TableData<DRLevel, LevelData> {
public:
    DataLevel() : TableData("Level", false) {}
    const LevelData* GetLevelData(int id) const { return Find(id); }
    std::vector<const LevelData*> GetAllLevelData() const { return All(); }
    std::vector<int> getAllLevelIds() const { return Ids(); }
};

/// Machines by machine id.
class DataMachine : public TableData<DRMachine, MachineData> {
public:
    DataMachine() : TableData("Machine", false) {}
    const MachineData* GetMachineData(int id) const { return Find(id); }
    std::vector<const MachineData*> GetAllMachineData() const { return All(); }
    std::vector<int> getAllMachineIds() const { return Ids(); }
};

/// Machine manager stages by row id, and by stage and machine.
class DataMachineManagerStage : public TableData<DRMachineManagerStage, MachineManagerStageData> {
public:
    DataMachineManagerStage() : TableData("MachineManagerStage", false) {}
    const MachineManagerStageData* GetMachineManagerStageData(int id) const { return Find(id); }
    std::vector<const MachineManagerStageData*> GetAllMachineManagerStageData() const { return All(); }
    std::vector<int> getAllMachineManagerStageIds() const { return Ids(); }
    /// The first row, in file order, of that stage and machine, or null.
    const MachineManagerStageData* GetByStageAndMachine(int stageId, int machineId) const;
};

/// Machine revenue multiples by row id, and by machine and level.
class DataMachineMultiple : public TableData<DRMachineMultiple, MachineMultipleData> {
public:
    DataMachineMultiple() : TableData("MachineMultiple", false) {}
    const MachineMultipleData* GetLevelData(int id) const { return Find(id); }
    std::vector<const MachineMultipleData*> GetAllLevelData() const { return All(); }
    std::vector<int> getAllLevelIds() const { return Ids(); }
    /// Every row of the machine whose Level is at or below `level`, in file order.
    std::vector<const MachineMultipleData*> GetUpToLevel(int machineId, int level) const;
};

/// Stages by stage id.
class DataStageTable : public TableData<DRStage, StageTableData> {
public:
    DataStageTable() : TableData("Stage", true) {}
    const StageTableData* GetStageTableData(int id) const { return Find(id); }
    std::vector<int> GetAllData() const { return Ids(); }
    /// The number of Stage rows, taken as the highest stage id.
    int MaxStageId() const { return static_cast<int>(Count()); }
};

/// Goods storages by storage id.
class DataStorage : public TableData<DRStorage, StorageData> {
public:
    DataStorage() : TableData("Storage", false) {}
    const StorageData* GetStorageData(int id) const { return Find(id); }
    std::vector<const StorageData*> GetAllStorageData() const { return All(); }
    std::vector<int> getAllStorageIds() const { return Ids(); }
};

/// Tab texts by tab id.
class DataTabDesc : public TableData<DRTabDesc, TabDescData> {
public:
    DataTabDesc() : TableData("TabDesc", true) {}
    const TabDescData* GetTabDescData(int id) const { return Find(id); }
    std::vector<int> GetAllData() const { return Ids(); }
};

/// Function unlocks by function id, and whether a function is open for the player.
class DataUnlockFuntion : public TableData<DRUnlockFuntion, UnlockFuntionData> {
public:
    DataUnlockFuntion() : TableData("UnlockFuntion", true) {}
    const UnlockFuntionData* GetUnlockFuntionData(int id) const { return Find(id); }
    std::vector<int> GetAllData() const { return Ids(); }

    /// The player-state module tells where the player's level comes from once it has loaded.
    void SetPlayerLevelSource(std::function<int()> source) { playerLevel_ = std::move(source); }
    /// True when row `id` opens at a player level (UnlockType 1) that `playerLevel` has reached;
    /// false for any other unlock type and for an id without a row.
    bool FunctionIsOpen(int id, int playerLevel) const;
    /// The same at the player's level (0 before the player-state module has loaded).
    bool FunctionIsOpen(int id) const { return FunctionIsOpen(id, playerLevel_ ? playerLevel_() : 0); }

private:
    std::function<int()> playerLevel_;
};

/// Vehicles by vehicle id.
class DataVehicle : public TableData<DRVehicle, VehicleData> {
public:
    DataVehicle() : TableData("Vehicle", true) {}
    const VehicleData* GetVehicleData(int id) const { return Find(id); }
    std::vector<const VehicleData*> GetAllVehicleData() const { return All(); }
    /// The vehicle ids in file order (the name is the one the callers use).
    std::vector<int> getAllMachineIds() const { return Ids(); }
};

}  // namespace Varnok
