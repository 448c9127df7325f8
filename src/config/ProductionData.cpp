#include "config/ProductionData.h"

#include "framework/DataComponent.h"

namespace Varnok {

VARNOK_DATA_MODULE(DataLevel);
VARNOK_DATA_MODULE(DataMachine);
VARNOK_DATA_MODULE(DataMachineManagerStage);
VARNOK_DATA_MODULE(DataMachineMultiple);
VARNOK_DATA_MODULE(DataStageTable);
VARNOK_DATA_MODULE(DataStorage);
VARNOK_DATA_MODULE(DataTabDesc);
VARNOK_DATA_MODULE(DataUnlockFuntion);
VARNOK_DATA_MODULE(DataVehicle);

namespace {
std::string Piece(const std::vector<std::string>& pieces, int i) {
    return i < 0 || i >= static_cast<int>(pieces.size()) ? std::string() : pieces[static_cast<std::size_t>(i)];
}
}  // namespace

std::string LevelData::Name() const {
    auto* dictionary = GameEntry::Localization();
    return dictionary ? dictionary->Get(Row().NameId) : Row().NameId;
}

MachineData::MachineData(const DRMachine& row) : RowData(row), machineIcon_(SplitBars(row.MachineIcon)) {}

VehicleData::VehicleData(const DRVehicle& row)
    : RowData(row), pickupStorage_(SplitBars(row.PickupStorage)), stockStorage_(SplitBars(row.StockStorage)) {}

std::string VehicleData::PickupStorageByIndex(int i) const {
    return Piece(pickupStorage_, i);
}

std::string VehicleData::StockStorageByIndex(int i) const {
    return Piece(stockStorage_, i);
}

const MachineManagerStageData* DataMachineManagerStage::GetByStageAndMachine(int stageId, int machineId) const {
    for (const auto* data : All())
        if (data->Row().StageId == stageId && data->Row().MachineId == machineId) return data;
    return nullptr;
}

std::vector<const MachineMultipleData*> DataMachineMultiple::GetUpToLevel(int machineId, int level) const {
    std::vector<const MachineMultipleData*> rows;
    for (const auto* data : All())
        if (data->Row().MachineId == machineId && data->Row().Level <= level) rows.push_back(data);
    return rows;
}

bool DataUnlockFuntion::FunctionIsOpen(int id, int playerLevel) const {
    const auto* data = Find(id);
    return data && data->Row().UnlockType == 1 && playerLevel >= data->Row().UnlockValue;
}

}  // namespace Varnok
