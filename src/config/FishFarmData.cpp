/*
 * Turns the loaded fish-farm rows into lookups and decides when hiring, training or buying a pond
 * earns a red point. The grade and level indexes are rebuilt in OnIndexed and dropped in OnUnload.
 * Red points take the player's state from FishFarmStanding, pick the next price from the table and
 * pass it to CanAfford.
 */
#include "config/FishFarmData.h"

#include "config/ProductionData.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"

namespace Varnok {

VARNOK_DATA_MODULE(DataFish);
VARNOK_DATA_MODULE(DataFishcatHire);
VARNOK_DATA_MODULE(DataFishcatUpgrade);
VARNOK_DATA_MODULE(DataFishpond);
VARNOK_DATA_MODULE(DataFishUpgrade);

namespace {
constexpr int kPondWarehouseType = 2;
}  // namespace

bool CanAfford(const std::string& price, const engine::BigInt& coins) {
    auto cost = engine::BigInt::Parse(price);
    return cost && *cost <= coins;
}

FishData::FishData(const DRFish& row) : RowData(row), materialIcon_(SplitBars(row.MaterialIcon)) {}

std::string FishData::MaterialIconByIndex(int index) const {
    // With three sprites, indexes 0 to 2 are valid; 3 and -1 both give the empty text.
    if (index < 0 || index >= int(materialIcon_.size())) return {};
    return materialIcon_[std::size_t(index)];
}

void DataFish::OnIndexed() {
    dicGrade2FishDatas_.clear();
    for (const FishData* fish : All()) dicGrade2FishDatas_[fish->Grade()].push_back(fish);
}

void DataFish::OnUnload() {
    TableData::OnUnload();
    dicGrade2FishDatas_.clear();
}

const std::vector<const FishData*>* DataFish::GetFishDatas(int grade) const {
    auto it = dicGrade2FishDatas_.find(grade);
    return it == dicGrade2FishDatas_.end() ? nullptr : &it->second;
}

// Row ids act as ordinals: with 3 fishing cats the price read is that of row 4. Feeding cats are
// checked only when the fishing side gave no affordable row.
bool DataFishcatHire::IsRedPoint() const {
    const FishFarmStanding& standing = FishFarmStanding::Current();
    engine::BigInt coins = standing.Coins();
    int fishing = FishFarmStanding::Read(standing.fishingCatAmount);
    if (fishing < MaxAmount())
        if (const auto* next = Find(fishing + 1); next && CanAfford(next->FishWokerCost(), coins)) return true;
    int feeding = FishFarmStanding::Read(standing.feedCatAmount);
    if (feeding < MaxAmount())
        if (const auto* next = Find(feeding + 1); next && CanAfford(next->FarmWorkerCost(), coins)) return true;
    return false;
}

// Unlike hiring, the price of leaving a level stands in that level's own row, so level 3 reads row
// 3.
bool DataFishcatUpgrade::IsRedPoint() const {
    const FishFarmStanding& standing = FishFarmStanding::Current();
    engine::BigInt coins = standing.Coins();
    int fishing = FishFarmStanding::Read(standing.fishingCatLevel);
    if (fishing < MaxLevel())
        if (const auto* row = Find(fishing); row && CanAfford(row->FishWorkerCost(), coins)) return true;
    int feeding = FishFarmStanding::Read(standing.feedCatLevel);
    if (feeding < MaxLevel())
        if (const auto* row = Find(feeding); row && CanAfford(row->FarmWorkerCost(), coins)) return true;
    return false;
}

int DataFishpond::GetStorageId(int fishpondId) {
    DataComponent* data = GameEntry::Data();
    if (!data || !data->Has<DataStorage>()) return 0;
    for (const StorageData* storage : data->Get<DataStorage>().GetAllStorageData())
        if (storage->Row().Type == kPondWarehouseType && storage->Row().AttachIds == fishpondId) return storage->Id();
    return 0;
}

bool DataFishpond::IsRedPoint() const {
    const FishFarmStanding& standing = FishFarmStanding::Current();
    // An empty std::function throws when called, so this test has to precede the loop.
    if (!standing.pondOpen) return false;
    for (const FishpondData* pond : All()) {
        std::optional<bool> open = standing.pondOpen(pond->Id());
        if (!open || *open) continue;
        std::optional<bool> before = standing.pondOpen(pond->NeedFishpond());
        if (!before || !*before) continue;
        // The first closed pond whose predecessor is open settles the answer: at a cost of 500
        // with 400 coins the result is false, and later ponds are not tried.
        return CanAfford(pond->Cost(), standing.Coins());
    }
    return false;
}

// Keeps row ids, which GetFishUpgradeData resolves through Find; if two rows share a fish and
// level, the later one wins.
void DataFishUpgrade::OnIndexed() {
    dicFishLevels_.clear();
    for (const FishUpgradeData* row : All()) dicFishLevels_[row->FishId()][row->Level()] = row->Id();
}

void DataFishUpgrade::OnUnload() {
    TableData::OnUnload();
    dicFishLevels_.clear();
}

const FishUpgradeData* DataFishUpgrade::GetFishUpgradeData(int fishId, int level) const {
    auto fish = dicFishLevels_.find(fishId);
    if (fish == dicFishLevels_.end()) return nullptr;
    auto row = fish->second.find(level);
    return row == fish->second.end() ? nullptr : Find(row->second);
}

// Counts distinct levels instead of taking the highest: levels 1, 2 and 4 give 3.
int DataFishUpgrade::GetMaxLevel(int fishId) const {
    auto fish = dicFishLevels_.find(fishId);
    return fish == dicFishLevels_.end() ? 0 : int(fish->second.size());
}

}  // namespace Varnok
