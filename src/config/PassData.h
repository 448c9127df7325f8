#pragma once
// The read-only modules over the star-pass tables: the levels of a season and the daily pass missions.

#include <string>
#include <vector>

#include "config/EconomyRows.h"
#include "config/TableData.h"

namespace Varnok {

/// One pass level: its free and premium reward texts (empty for none) and the exp that reaches it.
class LumberPassData : public RowData<DRLumberPass> {
public:
    using RowData::RowData;
    const std::string& FreeReward() const { return Row().FreeReward; }
    const std::string& PremiumReward() const { return Row().PremiumReward; }
    int Exp() const { return Row().Exp; }
};

/// One daily pass mission: its kind, its description key, the progress of one clear, the clears a
/// day allows and the reward of each clear.
class LumberPassMissionData : public RowData<DRLumberPassMission> {
public:
    using RowData::RowData;
    int Type() const { return Row().Type; }
    const std::string& Desc() const { return Row().Desc; }
    int Value() const { return Row().Value; }
    int ClearCount() const { return Row().ClearCount; }
    const std::string& Reward() const { return Row().Reward; }
};

/// The pass levels by level id, in table order.
class DataLumberPass : public CheckedTableData<DRLumberPass, LumberPassData> {
public:
    DataLumberPass() : CheckedTableData("LumberPass", "Can not get data table LumberPasses") {}
    const LumberPassData* GetLumberPassData(int id) const { return Find(id); }
    std::vector<int> GetAllData() const { return Ids(); }
    /// The number of levels, which the track takes as its top level.
    int MaxLevel() const { return static_cast<int>(Count()); }
};

/// The pass missions by mission id, in table order.
class DataLumberPassMission : public CheckedTableData<DRLumberPassMission, LumberPassMissionData> {
public:
    DataLumberPassMission() : CheckedTableData("LumberPassMission", "Can not get data table LumberPassMission") {}
    const LumberPassMissionData* GetLumberPassMissionData(int id) const { return Find(id); }
    std::vector<int> GetAllData() const { return Ids(); }
};

}  // namespace Varnok
