#pragma once
// Read-only modules over the fish-farm tables: fish kinds, cat hiring and training, ponds and
// fish-card levels, with the red points of hiring, training and buying a pond.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/FishFarmRows.h"
#include "config/TableData.h"
#include "engine/core/BigInt.h"

namespace Varnok {

/// What the fish-farm red points read of the player's current stage. The player module fills it
/// when it loads; an empty entry reads as nothing owned (no coins, no cats, no pond record).
struct FishFarmStanding {
    std::function<engine::BigInt()> coins;
    std::function<int()> fishingCatAmount, feedCatAmount, fishingCatLevel, feedCatLevel;
    /// Whether pond `id` of the current stage is open; nothing when the stage has no record of it.
    std::function<std::optional<bool>(int id)> pondOpen;

    static FishFarmStanding& Current() {
        static FishFarmStanding standing;
        return standing;
    }
    engine::BigInt Coins() const { return coins ? coins() : engine::BigInt(); }
    static int Read(const std::function<int()>& f) { return f ? f() : 0; }
};

/// Whether a decimal price text is at most `coins`; a price that is no number never is.
bool CanAfford(const std::string& price, const engine::BigInt& coins);

/// One fish kind. `MaterialIcon` is its goods' sprites by processing state, entry 0 the frozen fish.
class FishData : public RowData<DRFish> {
public:
    explicit FishData(const DRFish& row);
    int EventId() const { return Row().EventId; }
    const std::string& Name() const { return Row().Name; }
    const std::string& Icon() const { return Row().Icon; }
    const std::string& Animation() const { return Row().Animation; }
    int Grade() const { return Row().Grade; }
    int GrowTime() const { return Row().GrowTime; }
    int FishTimeMultiple() const { return Row().FishTimeMultiple; }
    int FishRevenueMultiple() const { return Row().FishRevenueMultiple; }
    const std::string& SkillIcon() const { return Row().SkillIcon; }
    const std::string& SkillTitle() const { return Row().SkillTitle; }
    const std::string& SkillDesc() const { return Row().SkillDesc; }
    int SkillType() const { return Row().SkillType; }
    const std::vector<int>& SkillTarget() const { return Row().SkillTarget; }
    const std::vector<std::string>& MaterialIcon() const { return materialIcon_; }
    void SetMaterialIcon(std::vector<std::string> icons) { materialIcon_ = std::move(icons); }
    /// Entry `index` of MaterialIcon; the empty text out of range.
    std::string MaterialIconByIndex(int index) const;

private:
    std::vector<std::string> materialIcon_;
};

/// The price of hiring the n-th catching and feeding cat (n: the row id).
class FishcatHireData : public RowData<DRFishcatHire> {
public:
    using RowData::RowData;
    const std::string& FishWokerCost() const { return Row().FishWokerCost; }
    const std::string& FarmWorkerCost() const { return Row().FarmWorkerCost; }
};

/// One training level of the fish-farm cats.
class FishcatUpgradeData : public RowData<DRFishcatUpgrade> {
public:
    using RowData::RowData;
    const std::string& FishWorkerCost() const { return Row().FishWorkerCost; }
    /// Milliseconds one catch takes.
    int FishTime() const { return Row().FishTime; }
    const std::string& FishIncome() const { return Row().FishIncome; }
    const std::string& FarmWorkerCost() const { return Row().FarmWorkerCost; }
    const std::string& FarmIncome() const { return Row().FarmIncome; }
};

/// One pond: its shown count, the pond before it and its price.
class FishpondData : public RowData<DRFishpond> {
public:
    using RowData::RowData;
    int Quantity() const { return Row().Quantity; }
    int NeedFishpond() const { return Row().NeedFishpond; }
    const std::string& Cost() const { return Row().Cost; }
    const std::string& IconDesc() const { return Row().IconDesc; }
};

/// One level of a fish card.
class FishUpgradeData : public RowData<DRFishUpgrade> {
public:
    using RowData::RowData;
    int FishId() const { return Row().FishId; }
    int Level() const { return Row().Level; }
    /// The card's power at this level in thousandths.
    int RevenueMultiple() const { return Row().RevenueMultiple; }
    int CardCost() const { return Row().CardCost; }
    int JellyCost() const { return Row().JellyCost; }
};

/// Fish kinds by id and by grade.
class DataFish : public TableData<DRFish, FishData> {
public:
    DataFish() : TableData("Fish", true) {}
    const FishData* GetFishData(int id) const { return Find(id); }
    /// The kinds of a grade in table order, or null when no kind has it.
    const std::vector<const FishData*>* GetFishDatas(int grade) const;
    std::vector<int> GetAllData() const { return Ids(); }
    bool IsRedPoint() const { return false; }

protected:
    void OnIndexed() override;
    void OnUnload() override;

private:
    std::map<int, std::vector<const FishData*>> dicGrade2FishDatas_;
};

/// Cat hiring prices by ordinal.
class DataFishcatHire : public TableData<DRFishcatHire, FishcatHireData> {
public:
    DataFishcatHire() : TableData("FishcatHire", true) {}
    const FishcatHireData* GetFishcatHireData(int id) const { return Find(id); }
    std::vector<int> GetAllData() const { return Ids(); }
    /// The most cats of each kind a stage can hire.
    int MaxAmount() const { return int(Count()); }
    /// Hiring the next catching or feeding cat is affordable.
    bool IsRedPoint() const;
};

/// Cat training levels.
class DataFishcatUpgrade : public TableData<DRFishcatUpgrade, FishcatUpgradeData> {
public:
    DataFishcatUpgrade() : TableData("FishcatUpgrade", true) {}
    const FishcatUpgradeData* GetFishcatUpgradeData(int level) const { return Find(level); }
    std::vector<int> GetAllData() const { return Ids(); }
    int MaxLevel() const { return int(Count()); }
    /// Training the catching or the feeding cats one level up is affordable.
    bool IsRedPoint() const;
};

/// Ponds by id.
class DataFishpond : public TableData<DRFishpond, FishpondData> {
public:
    DataFishpond() : TableData("Fishpond", true) {}
    const FishpondData* GetFishpondData(int id) const { return Find(id); }
    std::vector<int> GetAllData() const { return Ids(); }
    /// The pond's warehouse: the first storage of type 2 attached to it; 0 when none is.
    static int GetStorageId(int fishpondId);
    /// The next pond to buy is affordable.
    bool IsRedPoint() const;
};

/// Fish-card levels by row id and by (fish, level).
class DataFishUpgrade : public TableData<DRFishUpgrade, FishUpgradeData> {
public:
    DataFishUpgrade() : TableData("FishUpgrade", true) {}
    const FishUpgradeData* GetFishUpgradeData(int id) const { return Find(id); }
    const FishUpgradeData* GetFishUpgradeData(int fishId, int level) const;
    /// The number of levels of a fish; 0 for a fish without rows.
    int GetMaxLevel(int fishId) const;
    std::vector<int> GetAllData() const { return Ids(); }

protected:
    void OnIndexed() override;
    void OnUnload() override;

private:
    std::map<int, std::map<int, int>> dicFishLevels_;
};

}  // namespace Varnok
