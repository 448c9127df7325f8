/*
 * Serves piggy bank rows by level and, once the table has loaded, makes sure the player's record
 * has a bank.
 */
#include "player/shop/DataPiggyBank.h"

#include <fmt/format.h>

#include <stdexcept>

#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "player/DataPlayer.h"

namespace Varnok {

VARNOK_DATA_MODULE(DataPiggyBank);

void DataPiggyBank::OnLoad() {
    CheckedTableData::OnLoad();
    InitUserPiggyBankInfo();
}

const PiggyBankData& DataPiggyBank::GetPiggyBankData(int level) const {
    const PiggyBankData* data = Find(level);
    if (!data) throw std::out_of_range(fmt::format("can not get piggyBankData, level = {0}", level));
    return *data;
}

void DataPiggyBank::InitUserPiggyBankInfo() {
    auto* data = GameEntry::Data();
    // Without a loaded player module there is no record to seed, so the call returns quietly.
    if (!data || !data->Has<DataPlayer>()) return;
    auto& bank = data->Get<DataPlayer>().userData().userPiggyBankInfo;
    // An existing bank is left untouched, so repeated loads are harmless to saved progress.
    if (bank.empty()) bank.emplace_back(1, 0);
}

}  // namespace Varnok
