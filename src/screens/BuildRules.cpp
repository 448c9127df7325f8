/*
 * Decides which machines and vehicles can be bought or upgraded and carries the purchases out on
 * the live player record. A purchase runs in a fixed order: the checks, the payment, the change to
 * the record, then the events, so a refusal leaves the coins and the record as they were.
 * Unreadable prices travel as -1, and the buying code refuses a negative price before it compares
 * coins. The vehicle prices come from PriceList and are passed back in by the caller.
 */
#include "screens/BuildRules.h"

#include "config/ManagerData.h"
#include "config/ProductionData.h"
#include "engine/core/Log.h"
#include "framework/events/MissionEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/VehicleEvents.h"
#include "player/CarTool.h"
#include "player/DataPlayer.h"
#include "player/MachineTool.h"
#include "player/ManagerCardTool.h"
#include "player/PlayerServices.h"
#include "player/StageData.h"
#include "player/UserData.h"

namespace Varnok {

bool BuildRules::IsBuilt(const StageData& stage, int machineId) {
    return stage.dicMachine.contains(machineId);
}

MachineLock BuildRules::LockOf(const MachineData& machine, const UserData& user, const StageData& stage) {
    const DRMachine& row = machine.Row();
    MachineLock lock;
    lock.needStage = row.NeedStage;
    // The list is a pair of machine id and level. With fewer than two entries needMachine stays
    // -2, which switches the prerequisite test below off.
    if (row.NeedMachine.size() >= 2) {
        lock.needMachine = row.NeedMachine[0];
        lock.needLevel = row.NeedMachine[1];
    }
    lock.stageShort = user.stageId < row.NeedStage;
    bool prerequisiteShort = false;
    if (lock.needMachine != -2) {
        // A prerequisite that is not built has no record and counts as short, just like one below
        // the level. With NeedMachine {12, 5}, machine 12 at level 4 locks and at level 5 does
        // not.
        const MachineBaseData* need = stage.dicMachine.Get(lock.needMachine);
        prerequisiteShort = !need || need->level < lock.needLevel;
    }
    lock.locked = lock.stageShort || prerequisiteShort;
    return lock;
}

std::vector<int> BuildRules::ListedMachines(const DataMachine& machines, int eventId, const UserData& user,
                                            const StageData& stage) {
    std::vector<int> listed;
    const int s = user.stageId;
    // Runs over the whole table once per call and appends the matches, so the order of the three
    // calls below is the order of the list. Their conditions exclude one another, which keeps a
    // machine from being listed twice.
    auto pass = [&](auto&& take) {
        for (const MachineData* machine : machines.GetAllMachineData())
            if (machine->Row().EventId == eventId && take(*machine)) listed.push_back(machine->Id());
    };
    // A built machine is listed whatever its NeedStage says.
    pass([&](const MachineData& m) { return IsBuilt(stage, m.Id()); });
    pass([&](const MachineData& m) { return !IsBuilt(stage, m.Id()) && m.Row().NeedStage <= s; });
    // At stage 3 this takes machines that need stage 4 or 5; one that needs stage 6 stays out of
    // the list.
    pass([&](const MachineData& m) {
        return !IsBuilt(stage, m.Id()) && s < m.Row().NeedStage && m.Row().NeedStage <= s + 2;
    });
    return listed;
}

std::vector<BIorF> BuildRules::PriceList(const VehicleData& vehicle) {
    std::vector<BIorF> prices;
    const std::string& text = vehicle.Row().BuyCost;
    std::size_t start = 0;
    // "100|250" gives "100" from start 0 and "250" from start 4, then start becomes 8 and the loop
    // ends. The test is <= so that an empty text, or the empty part after a trailing "|", is still
    // parsed as an entry.
    while (start <= text.size()) {
        std::size_t end = text.find('|', start);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(start, end - start);
        if (auto value = engine::BigInt::Parse(part)) {
            prices.emplace_back(*value);
        } else {
            engine::Log::Error("Vehicle {} has the unreadable price '{}'.", vehicle.Id(), part);
            // The bad entry keeps its place, because NextCopyPrice uses the number of copies owned
            // as the index; dropping it would shift the later prices by one copy.
            prices.emplace_back(engine::BigInt(-1));  // never affordable: NextCopyPrice refuses it
        }
        start = end + 1;
    }
    return prices;
}

engine::BigInt BuildRules::BuildCost(const MachineData& machine) {
    if (auto value = engine::BigInt::Parse(machine.Row().BuildCost)) return *value;
    engine::Log::Error("Machine {} has the unreadable build cost '{}'.", machine.Id(), machine.Row().BuildCost);
    return engine::BigInt(-1);
}

bool BuildRules::BuildMachine(DataPlayer& player, const MachineData& machine) {
    Varnok::StageData* stage = player.StageData();
    if (!stage || IsBuilt(*stage, machine.Id())) return false;
    engine::BigInt cost = BuildCost(machine);
    // The sign is tested first: a cost of -1 would pass the coin test, and AddCoin(-cost) would
    // then pay the player one coin. A cost of zero is allowed.
    if (cost.Sign() < 0 || player.userData().coin < cost) return false;
    player.AddCoin(-cost, true);
    // The reference is to the record stored in the map, so the two updates below change the
    // player's data and not a copy.
    MachineBaseData& record =
        stage->dicMachine.insert_or_assign(machine.Id(), MachineBaseData(0, machine.Id())).first->second;
    stage->dicMachineHaveFish.insert_or_assign(machine.Id(), nullptr);
    MachineTool::UpdateMachineProgress(machine, record);
    MachineTool::UpdateMachineRevenue(machine, record);
    const int managerId = machine.Row().ManagerId;
    if (const auto* cards = PlayerServices::Module<DataManagerCard>()) {
        if (const ManagerCardData* card = cards->GetManagerCardData(managerId)) {
            // An existing card record is kept with its progress; a new one is made only when the
            // player has none for this manager.
            auto& info =
                player.userData().dicManagerCards.try_emplace(managerId, ManagerCardInfo(managerId)).first->second;
            ManagerCardTool::Update(*card, info);
        }
    }
    PlayerServices::Fire(&player, CreatMachineTipEventArgs::Create(machine.Id()));
    PlayerServices::Fire(&player, UpdateMachineCanCreateEventArgs::Create(machine.Id(), record.level));
    PlayerServices::Fire(&player, MissionMachineUnlockEventArgs::Create(machine.Id()));
    return true;
}

bool BuildRules::UpgradeVehicle(DataPlayer& player, const VehicleData& vehicle, CarBaseData& record) {
    // A record exactly at MaxLevel may still be upgraded and ends at MaxLevel + 1, where this test
    // refuses the next call.
    if (record.level > vehicle.Row().MaxLevel) return false;
    if (player.userData().coin < record.UpgradeCost.bi) return false;
    player.AddCoin(-record.UpgradeCost.bi, true);
    const int stageId = player.userData().stageId;
    Tracking* track = PlayerServices::Track();
    // The first upgrade sends two reports, level 1 and then level 2; later upgrades send only the
    // level reached.
    if (record.level == 1 && track) track->VehicleUpgradeEvent(vehicle.Id(), 1, stageId);
    // The level goes up before CarUpgrade and the event receive the record, so both see the new
    // level.
    record.level += 1;
    if (track) track->VehicleUpgradeEvent(vehicle.Id(), record.level, stageId);
    CarTool::CarUpgrade(record);
    PlayerServices::Fire(&player, CarInfoUpdateEventArgs::Create(vehicle.Id(), &record));
    return true;
}

const BIorF* BuildRules::NextCopyPrice(const VehicleData& vehicle, const CarBaseData& record,
                                       const std::vector<BIorF>& prices) {
    if (record.Amount >= vehicle.Row().MaxAmount || record.Amount < 0) return nullptr;
    if (std::size_t(record.Amount) >= prices.size()) return nullptr;
    // Amount is the index of the next copy: with 2 owned, the third entry is the price. The
    // returned pointer refers into `prices`, so it holds only while the caller keeps that vector
    // unchanged.
    const BIorF& price = prices[std::size_t(record.Amount)];
    return price.bi.Sign() < 0 ? nullptr : &price;
}

bool BuildRules::BuyVehicle(DataPlayer& player, const VehicleData& vehicle, CarBaseData& record,
                            const std::vector<BIorF>& prices) {
    const BIorF* price = NextCopyPrice(vehicle, record, prices);
    if (!price || player.userData().coin < price->bi) return false;
    const int stageId = player.userData().stageId;
    Tracking* track = PlayerServices::Track();
    // As with upgrades, going from one copy to two first reports the count of 1. This has to come
    // before CarAdd receives the record, and the report at the end reads the amount after it.
    if (record.Amount == 1 && track) track->VehicleBuyEvent(vehicle.Id(), 1, stageId);
    player.AddCoin(-price->bi, true);
    CarTool::CarAdd(record);
    PlayerServices::Fire(&player, CreatShipEventArgs::Create(vehicle.Id(), &record));
    if (track) track->VehicleBuyEvent(vehicle.Id(), record.Amount, stageId);
    return true;
}

}  // namespace Varnok
