/*
 * Vehicle records get their numbers from one of two sources: a row whose ManagerId is -1 follows
 * the table's own columns, any other row follows the skills of its manager card. InitCarBaseData
 * fills the gaps in the current stage through Create, and CarUpgrade later refreshes a record
 * whose level has changed. Skill index 3 gives the speed and index 2 the load, in both places.
 */
#include "player/CarTool.h"

#include "config/ConfigKeys.h"
#include "engine/services/DataTable.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "player/DataPlayer.h"

namespace Varnok {

namespace {

DataPlayer& CarPlayer() {
    return GameEntry::Data()->Get<DataPlayer>();
}

StageData& CurrentStage() {
    UserData& player = CarPlayer().userData();
    return player.dicStageData.at(player.currentStage);
}

const VehicleData& RowOf(int vehicleId) {
    const auto* row = GameEntry::Data()->Get<DataVehicle>().GetVehicleData(vehicleId);
    if (!row) throw std::out_of_range("No Vehicle row " + std::to_string(vehicleId));
    return *row;
}

// Loads are counted in quarters of a good in the table.
int Quarter(const BIorF& power) {
    // Integer division drops the remainder, so a power of 10 gives a load of 2.
    return static_cast<std::int32_t>(power) / 4;
}

}  // namespace

CarBaseData CarTool::Create(const VehicleData& vehicleData) {
    const auto& row = vehicleData.Row();
    CarBaseData car;
    car.id = row.Id;
    car.wakeTime = ConfigKeys::VehicleWakeTime(row.Id).Get();
    // The order car and the workshop supply car wait asleep until an order wakes them.
    bool asleep = row.Id == 1006 || row.Id == 1007;
    car.wakeNowTime = asleep ? 0.0f : float(car.wakeTime);
    car.wakeUpState = !asleep;
    // One empty load list per vehicle the row allows. A negative maximum is raised to 0 first, as
    // it would otherwise become a huge size.
    car.haveFish.resize(std::size_t(std::max(row.MaxAmount, 0)));
    for (const auto& piece : vehicleData.PickupStorage()) car.takeIndex.push_back(engine::TextColumns::ParseInt(piece));
    for (const auto& piece : vehicleData.StockStorage()) car.putIndex.push_back(engine::TextColumns::ParseInt(piece));
    if (row.ManagerId == -1) {
        car.level = 1;
        car.speed = car.baseSpeed = float(row.SpeedBase) / 100.0f;
        car.capactity = row.CapacityBase / 4;
        // One step is counted per change level: a base of 20 with three change levels starts at 5
        // and has a maximum of 8.
        car.maxCapactity = row.CapacityBase / 4 + int(row.CapacityChangeLevel.size());
        car.automation = false;
    } else {
        const ManagerCardInfo& card = CarPlayer().userData().dicManagerCards.at(row.ManagerId);
        // The card must already be in the player's record. A card at level 0 still gives a level 1
        // vehicle.
        car.level = card.level == 0 ? 1 : card.level;
        car.speed = car.baseSpeed = card.skill.at(3).skillPower.f;
        car.capactity = Quarter(card.skill.at(2).skillPower);
        car.maxCapactity = -1;
        car.automation = card.autoState == AutoState::on;
    }
    car.Amount = 1;
    car.UpgradeCost = BIorF(row.UpgradeCostBase);
    // The first stage starts without its first car, which the tutorial has the player buy.
    if (CarPlayer().userData().stageId == 1 && row.Id == 1001) car.Amount = 0;
    return car;
}

void CarTool::InitCarBaseData() {
    StageData& stage = CurrentStage();
    for (const auto* vehicle : GameEntry::Data()->Get<DataVehicle>().GetAllVehicleData()) {
        // Existing records keep their saved progress, so this can run again at any time.
        if (stage.dicCars.contains(vehicle->Id())) continue;
        stage.dicCars.emplace(vehicle->Id(), Create(*vehicle));
    }
}

CarBaseData& CarTool::CarUpgrade(CarBaseData& car) {
    const auto& row = RowOf(car.id).Row();
    if (row.ManagerId == -1) {
        // The load is added to the stored value, while speed and price are worked out afresh from
        // the base. Call this once for each level gained: a repeated call at a change level adds
        // the load twice, and a skipped level loses its share.
        for (int level : row.CapacityChangeLevel)
            if (level == car.level) car.capactity += row.CapacityAdd / 4;
        car.speed = float(row.SpeedBase) / 100.0f + row.SpeedAdd / 100.0f * float(car.level - 1);
        BIorF cost(row.UpgradeCostBase);
        BIorF ratio = BIorF(row.UpgradeCostAdd) / BIorF(1000);
        // The ratio is applied level minus one times. A base of 100 and an UpgradeCostAdd of 2000
        // give a ratio of 2, so level 3 costs 400.
        for (int i = 1; i < car.level; ++i) cost = cost * ratio;
        car.UpgradeCost = cost;
    } else {
        // The record's level plays no part here; the player's current skill powers decide, and the
        // price stays at the base.
        car.speed = CarPlayer().GetManagerSkillPower(3, car.id).f;
        car.capactity = Quarter(CarPlayer().GetManagerSkillPower(2, car.id));
        car.UpgradeCost = BIorF(row.UpgradeCostBase);
    }
    return car;
}

CarBaseData& CarTool::CarAdd(CarBaseData& car) {
    ++car.Amount;
    return car;
}

}  // namespace Varnok
