#pragma once
// The piggy bank's table: the diamonds the bank holds at each level, with and without the no-ads
// privilege.

#include "config/EconomyRows.h"
#include "config/TableData.h"

namespace Varnok {

/// One bank level's capacities.
class PiggyBankData : public RowData<DRPiggyBank> {
public:
    using RowData::RowData;
    int NormalMax() const { return Row().NormalMax; }
    int NoAdMax() const { return Row().NoAdMax; }
};

/// The bank levels; it loads after the player record so that it can give a new bank its first level.
class DataPiggyBank : public CheckedTableData<DRPiggyBank, PiggyBankData> {
public:
    DataPiggyBank() : CheckedTableData("PiggyBank", "Can not get data table piggyBank") {}
    /// The row of a level; a level without one raises "can not get piggyBankData, level = {0}".
    const PiggyBankData& GetPiggyBankData(int level) const;
    int GetPiggyBankMaxLevel() const { return MaxLevel(); }
    /// A record without a bank gets one at level 1, empty.
    void InitUserPiggyBankInfo();

protected:
    void OnLoad() override;
};

}  // namespace Varnok
