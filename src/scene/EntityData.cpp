/*
 * Fills the records that carry an entity's show arguments, so that showing one allocates through a
 * pool instead of a fresh object. Each `Create` borrows a record of its own class, writes the
 * arguments it keeps and hands back a raw pointer; the entity's hide later releases it. Level,
 * booster and player pointers are stored as given and never freed here. Because a reused record
 * still holds its former values, a field added to a record class must also be written in its
 * `Create` or reset in `Clear`.
 */
#include "scene/EntityData.h"

#include <cmath>
#include <numbers>

namespace Varnok {

// A turn by angle a about z has z = sin(a/2) and w = cos(a/2), so twice atan2(z, w) gives a back.
// With z = w = 0.7071 the atan2 is 45 degrees and the result 90. Only the ratio and the signs of z
// and w count; x and y are ignored, so a tilted rotation loses its tilt.
float Quaternion::ZDegrees() const {
    return float(2.0 * std::atan2(double(z), double(w)) * 180.0 / std::numbers::pi);
}

// Resets the base fields only; what a derived record adds keeps its last value until that class's
// `Create` overwrites it. Resetting `UserData` also destroys the argument, so nothing it owned
// lingers in the pool.
void EntityData::Clear() {
    Position = {};
    Rotation = Quaternion::Identity();
    UserData.reset();
}

EntityData* EntityData::Create(std::any userData) {
    return Create(engine::Vec3{}, Quaternion::Identity(), std::move(userData));
}

EntityData* EntityData::Create(engine::Vec3 position, std::any userData) {
    return Create(position, Quaternion::Identity(), std::move(userData));
}

// The two shorter overloads end here. `EntityData` is abstract, as `Release` is pure, so the
// record lent is a `PlainEntityData`, which knows its own pool.
EntityData* EntityData::Create(engine::Vec3 position, Quaternion rotation, std::any userData) {
    PlainEntityData* data = engine::ReferencePool::Acquire<PlainEntityData>();
    data->Position = position;
    data->Rotation = rotation;
    data->UserData = std::move(userData);
    return data;
}

// A `userData` argument of the record classes' Create is accepted for the callers' sake and not kept.

EneityDataDroppedCoins* EneityDataDroppedCoins::Create(const engine::BigInt& number, engine::Vec3 position,
                                                       const std::any&) {
    EneityDataDroppedCoins* data = Take();
    data->Number = number;
    data->Position = position;
    return data;
}

// The cell pointer refers into the player's record and is not owned, so that cell has to stay in
// place while the fish is shown.
EneityDataFish* EneityDataFish::Create(Varnok::FishEntityLocalData* fishEntityLocalData, std::int32_t fishpondId,
                                       std::array<std::int32_t, 2> gridPosition, engine::Vec3 position,
                                       Varnok::LevelManager* levelManager, Varnok::LevelControl* levelControl,
                                       const std::any&) {
    EneityDataFish* data = Take();
    data->FishEntityLocalData = fishEntityLocalData;
    data->FishpondId = fishpondId;
    data->GridPosition = gridPosition;
    data->Position = position;
    data->LevelManager = levelManager;
    data->LevelControl = levelControl;
    return data;
}

// The base call comes along because this override replaces it; without it the position and
// argument would survive. The id, grid position and level pointers stay, since `Create` writes
// them again.
void EneityDataFish::Clear() {
    EntityData::Clear();
    FishEntityLocalData = nullptr;
}

// Takes no position, so the record keeps the cleared one and the base `OnShow` puts the node at
// the origin, unturned. The same holds for the records below.
EneityDataFishpondWarehouse* EneityDataFishpondWarehouse::Create(std::int32_t fishpondId,
                                                                 Varnok::LevelControl* levelControl, const std::any&) {
    EneityDataFishpondWarehouse* data = Take();
    data->FishpondID = fishpondId;
    data->LevelControl = levelControl;
    return data;
}

EntityDataBigArea* EntityDataBigArea::Create(std::int32_t storageId, std::int32_t sorting,
                                             Varnok::LevelControl* levelControl) {
    EntityDataBigArea* data = Take();
    data->storageId = storageId;
    data->sorting = sorting;
    data->levelControl = levelControl;
    return data;
}

EntityDataCar* EntityDataCar::Create(std::int32_t vehicleId, std::int32_t index, Varnok::LevelControl* levelControl) {
    EntityDataCar* data = Take();
    data->vehicleId = vehicleId;
    data->index = index;
    data->levelControl = levelControl;
    return data;
}

// `adBooster` is written even when null; otherwise a record reused for an ordinary manager would
// still point at the last visitor's booster.
EntityDataCatJingLi* EntityDataCatJingLi::Create(std::int32_t managerId, AdBooster* adBooster,
                                                 Varnok::LevelControl* levelControl) {
    EntityDataCatJingLi* data = Take();
    data->managerId = managerId;
    data->adBooster = adBooster;
    data->levelControl = levelControl;
    return data;
}

// `FlipX` is the record's wish only; the entity also mirrors by `storageId`, so the two values
// work together.
EntityDataFishCommodity* EntityDataFishCommodity::Create(std::int32_t storageId, FishCommodityData* fishCommodityData,
                                                         bool flipX) {
    EntityDataFishCommodity* data = Take();
    data->storageId = storageId;
    data->fishCommodityData = fishCommodityData;
    data->FlipX = flipX;
    return data;
}

EntityDataMachineCommodity* EntityDataMachineCommodity::Create(std::int32_t storageId, std::int32_t sorting) {
    EntityDataMachineCommodity* data = Take();
    data->storageId = storageId;
    data->sorting = sorting;
    return data;
}

// The place goes into the record's own `pos`, not into `Position`, so the base `OnShow` does not
// apply it to the node.
EntityDataMachineUnLock* EntityDataMachineUnLock::Create(engine::Vec3 pos, std::int32_t num) {
    EntityDataMachineUnLock* data = Take();
    data->pos = pos;
    data->num = num;
    return data;
}

// `isCar` decides what `machineId` counts: a vehicle when true, a machine when false. The two must
// be passed to match.
EntityDataMachineUp* EntityDataMachineUp::Create(Varnok::LevelControl* levelControl, std::int32_t machineId,
                                                 bool isCar) {
    EntityDataMachineUp* data = Take();
    data->levelControl = levelControl;
    data->machineId = machineId;
    data->isCar = isCar;
    return data;
}

// `index` has two readings: the copy number of a cargo ship, or the booster's kind for the
// ad-booster ship.
EntityDataShip* EntityDataShip::Create(std::int32_t vehicleId, std::int32_t index, Varnok::LevelControl* levelControl,
                                       AdBooster* adBooster) {
    EntityDataShip* data = Take();
    data->vehicleId = vehicleId;
    data->index = index;
    data->levelControl = levelControl;
    data->adBooster = adBooster;
    return data;
}

EntityDataWuRenJi* EntityDataWuRenJi::Create(Varnok::LevelControl* levelControl) {
    EntityDataWuRenJi* data = Take();
    data->levelControl = levelControl;
    return data;
}

// Nothing to fill in: the record exists because an entity shown without one logs an error and gets
// no position.
EntityDataBubbleTip* EntityDataBubbleTip::Create() {
    return Take();
}

EntityDataWorkshop* EntityDataWorkshop::Create(Varnok::LevelControl* levelControl) {
    EntityDataWorkshop* data = Take();
    data->levelControl = levelControl;
    return data;
}

EntityDataWorkshopChuShi* EntityDataWorkshopChuShi::Create(Varnok::LevelControl* levelControl, std::int32_t i) {
    EntityDataWorkshopChuShi* data = Take();
    data->levelControl = levelControl;
    data->i = i;
    return data;
}

// `target` is a seat circle, not the customer's own number, unlike the chef's `i` above.
EntityDataWorkshopGuKe* EntityDataWorkshopGuKe::Create(Varnok::LevelControl* levelControl, std::int32_t target) {
    EntityDataWorkshopGuKe* data = Take();
    data->levelControl = levelControl;
    data->target = target;
    return data;
}

}  // namespace Varnok
