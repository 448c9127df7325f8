// The level controller's bookkeeping for the rest of the game: storage capacities and the badge
// lists of manager cards and build entries.

#include <algorithm>

#include "config/ManagerData.h"
#include "config/ProductionData.h"
#include "engine/core/Log.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/SceneEvents.h"
#include "player/DataPlayer.h"
#include "player/UserData.h"
#include "scene/LevelControl.h"
#include "scene/MachineController.h"

namespace Varnok {
namespace {

constexpr int kStorageSkill = 5;
// Vehicles without build badges: the cargo ship, the order car and the workshop supply car.
constexpr int kCargoShip = 1001, kOrderCar = 1006, kWorkshopCar = 1007;

bool Contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Adding an id already listed or removing one that is absent changes nothing, so callers can pass
// the current condition again and again. The list stays free of duplicates and keeps its order.
void Switch(std::vector<int>& list, int id, bool on) {
    auto it = std::find(list.begin(), list.end(), id);
    if (on && it == list.end()) list.push_back(id);
    if (!on && it != list.end()) list.erase(it);
}

/// The price of copy `index` of a vehicle from its "|" list of prices; nothing past the list.
std::optional<engine::BigInt> CopyPrice(const std::string& prices, int index) {
    // For "100|250|600" index 1 walks past the first bar and parses "250". Index 3 meets the end
    // of the text first and yields nothing.
    std::size_t start = 0;
    for (int part = 0;; ++part) {
        std::size_t end = prices.find('|', start);
        if (part == index)
            return engine::BigInt::Parse(
                prices.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return std::nullopt;
        start = end + 1;
    }
}

}  // namespace

// Safe to repeat on a loaded game: capacities already saved are left alone and a storage manager's
// increment is added once. A storage with X = 2, Y = 3 and Z = 4 starts at 48.
void LevelControl::InitDicCommunity() {
    if (!dataPlayer) return;
    UserData& user = dataPlayer->userData();
    if (const DataStorage* storages = Table<DataStorage>())
        for (const StorageData* storage : storages->GetAllStorageData()) {
            const DRStorage& row = storage->Row();
            if (!user.dicCommodityNum.contains(row.Id))
                user.dicCommodityNum.insert_or_assign(row.Id, row.X * row.Y * row.Z * 2);
        }
    // Each level reached of a storage manager counts once: once its increment is in the saved
    // capacities, the card's old power catches up with the new one.
    for (auto& [id, card] : user.dicManagerCards) {
        SkillInfo* skill = card.level > 0 ? card.skill.Get(kStorageSkill) : nullptr;
        if (!skill) continue;
        // A power going from 40 to 60 adds (60 - 40) / 4 = 5 to the capacity. The old power is
        // then set equal to the new one, so the next call finds a difference of zero.
        int increment = (std::int32_t(skill->skillPower) - std::int32_t(skill->oldLevelPower)) / 4;
        skill->oldLevelPower = skill->skillPower;
        if (increment == 0) continue;
        if (skill->skilltarget != -1) {
            // A skill aimed at one storage raises that storage alone, and does nothing when it has
            // no saved capacity.
            if (int* capacity = user.dicCommodityNum.Get(skill->skilltarget)) *capacity += increment;
            continue;
        }
        // A target of -1 raises a range of ids that follows from the number of saved storages:
        // with 20 entries, ids 1 to 17 grow and the others keep their capacity.
        int last = int(user.dicCommodityNum.size()) - 3;
        for (auto& [storageId, capacity] : user.dicCommodityNum)
            if (storageId >= 1 && storageId <= last) capacity += increment;
    }
}

void LevelControl::InitRedPoint() {
    if (!dataPlayer) return;
    dataPlayer->InitShopRedPoints();
    dataPlayer->InitSpecialDeliveryRedPoints();
    dataPlayer->InitWorkshopRedPoints();
}

// A card qualifies when the player holds both enough copies of it and enough fish coins. A missing
// card does not qualify.
bool LevelControl::ManagerCardQualifies(int managerId) const {
    if (!dataPlayer) return false;
    const UserData& user = dataPlayer->userData();
    const ManagerCardInfo* card = user.dicManagerCards.Get(managerId);
    return card && card->haveCard >= card->needCard && user.fishCoin >= card->needBiz;
}

// This adds badges and takes none away; removal happens where fish coins fall or a card's copies
// are spent.
void LevelControl::InitManagerRedPoint() {
    if (!dataPlayer) return;
    for (const auto& [id, card] : dataPlayer->userData().dicManagerCards)
        if (!Contains(managerRedPoint, id) && ManagerCardQualifies(id)) managerRedPoint.push_back(id);
}

void LevelControl::InitBuildRedPoint() {
    StageData* stage = dataPlayer ? dataPlayer->StageData() : nullptr;
    if (!stage) return;
    // Every vehicle can hold two entries in the list: its own id for an affordable upgrade and id
    // + 10 for an affordable further copy. Vehicle 1002 thus uses 1002 and 1012.
    const engine::BigInt& coins = dataPlayer->userData().coin;
    if (const DataVehicle* vehicles = Table<DataVehicle>())
        for (const auto& [id, car] : stage->dicCars) {
            if (id == kCargoShip || id == kOrderCar || id == kWorkshopCar) continue;
            const VehicleData* row = vehicles->GetVehicleData(id);
            if (!row) continue;
            Switch(buildRedPoint, id, coins >= car.UpgradeCost.bi && car.level <= row->Row().MaxLevel);
            std::optional<engine::BigInt> price;
            // Prices are indexed from 0, so the number of copies owned is also the index of the
            // next one: with 2 owned, the third price applies. At the maximum amount, or without a
            // readable price, the badge goes off.
            if (car.Amount < row->Row().MaxAmount) price = CopyPrice(row->Row().BuyCost, car.Amount);
            Switch(buildRedPoint, id + 10, price && coins >= *price);
        }
    if (const DataMachine* machines = Table<DataMachine>())
        for (const MachineData* row : machines->GetAllMachineData()) {
            // A built machine loses its build badge whatever the coins. One that is neither built
            // nor unlocked is not touched.
            if (stage->dicMachine.contains(row->Id())) {
                Switch(buildRedPoint, row->Id(), false);
            } else if (MachineController::IsUnlocked(*row, *this)) {
                auto cost = engine::BigInt::Parse(row->Row().BuildCost);
                Switch(buildRedPoint, row->Id(), cost && coins >= *cost);
            }
        }
}

void LevelControl::OnManagerCardTips(engine::EventSender, OnManagerCardTipsEventArgs& e) {
    int id = e.managerid;
    // A positive value can only add a badge and a negative one can only remove it, in both cases
    // after checking the card as it stands now. The list is announced even when it did not change.
    if (e.value > 0 && !Contains(managerRedPoint, id) && ManagerCardQualifies(id)) managerRedPoint.push_back(id);
    if (e.value < 0 && Contains(managerRedPoint, id) && !ManagerCardQualifies(id)) Switch(managerRedPoint, id, false);
    FireManagerRedPoints();
}

void LevelControl::OnPlayerFishCoinChange(engine::EventSender, PlayerFishCoinChangeEventArgs& e) {
    // More fish coins cannot disqualify a card and fewer cannot qualify one, so a rise needs just
    // the adding pass and a fall just the removing pass.
    if (e.CurrentFishCoin > e.LastFishCoin) {
        InitManagerRedPoint();
    } else if (e.CurrentFishCoin < e.LastFishCoin) {
        std::erase_if(managerRedPoint, [this](int id) { return !ManagerCardQualifies(id); });
    }
    FireManagerRedPoints();
}

void LevelControl::OnPlayerCoinChange(engine::EventSender, PlayerCoinChangeEventArgs&) {
    // Coins may have moved either way; the pass switches badges both on and off, so the direction
    // is not needed.
    InitBuildRedPoint();
    if (engine::EventService* events = services_.events) {
        events->Fire(this, BuildRedPointChangedTipsEventArgs::Create(buildRedPoint));
    }
}

void LevelControl::FireManagerRedPoints() {
    if (engine::EventService* events = services_.events) {
        events->Fire(this, ManagerRedPointChangedTipsEventArgs::Create(managerRedPoint));
    }
}

}  // namespace Varnok
