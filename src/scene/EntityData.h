#pragma once
// The pooled show records handed to scene entities, one record class per entity kind.

#include <any>
#include <array>
#include <cstdint>

#include "engine/core/BigInt.h"
#include "engine/core/Math.h"
#include "engine/services/ReferencePool.h"
#include "framework/GameTypes.h"

namespace Varnok {

class FishEntityLocalData;

/// A rotation as a quaternion (x, y, z, w); the scene turns only about z.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    static Quaternion Identity() { return {}; }
    /// The angle about z in degrees, which is all a flat scene can show.
    float ZDegrees() const;
    bool operator==(const Quaternion&) const = default;
};

/// The record an entity is shown with: where it stands, how it is turned and a free argument.
/// Records come from per-class pools; the entity's hide hands its record back. A record class's
/// `Create` writes every field it takes, so its own fields need no reset: `Clear` is the base's,
/// except for the fish, which must not keep pointing into a cell of the player's record.
class EntityData : public engine::Reference {
public:
    virtual ~EntityData() = default;

    engine::Vec3 Position;
    Quaternion Rotation;
    std::any UserData;

    static EntityData* Create(std::any userData = {});
    static EntityData* Create(engine::Vec3 position, std::any userData = {});
    static EntityData* Create(engine::Vec3 position, Quaternion rotation, std::any userData = {});

    /// Back to the defaults: at the origin, not turned, no argument.
    virtual void Clear();
    /// Returns the record to the pool of its own class.
    virtual void Release() = 0;
};

/// Gives a record class its pool: `Take()` lends a cleared record, `Release()` returns it.
template <class T>
class PooledEntityData : public EntityData {
public:
    void Release() override { engine::ReferencePool::Release(static_cast<T*>(this)); }

protected:
    static T* Take() { return engine::ReferencePool::Acquire<T>(); }
};

/// The base class's own records (no game code shows with one).
class PlainEntityData final : public PooledEntityData<PlainEntityData> {
    friend class EntityData;
};

/// What a fish-farm cat of record class T is shown with: where it stands, its index among the
/// cats of its kind and the scene it lives in.
template <class T>
class FishFarmCatData : public PooledEntityData<T> {
public:
    Varnok::LevelManager* LevelManager = nullptr;  // the scene's, outliving the cat
    Varnok::LevelControl* LevelControl = nullptr;  // likewise
    std::int32_t CatIndex = 0;
    /// `userData` is accepted for the callers' sake and not kept.
    static T* Create(Varnok::LevelManager* levelManager, Varnok::LevelControl* levelControl, engine::Vec3 position,
                     std::int32_t index, const std::any& userData = {}) {
        (void)userData;
        T* data = PooledEntityData<T>::Take();
        data->LevelManager = levelManager;
        data->LevelControl = levelControl;
        data->Position = position;
        data->CatIndex = index;
        return data;
    }
};

/// A catching cat at its index.
class EneityDataCatCatch final : public FishFarmCatData<EneityDataCatCatch> {};

/// A feeding cat at its index.
class EneityDataCatFisher final : public FishFarmCatData<EneityDataCatFisher> {};

/// A floating coin label and the amount it shows.
class EneityDataDroppedCoins final : public PooledEntityData<EneityDataDroppedCoins> {
public:
    engine::BigInt Number;
    static EneityDataDroppedCoins* Create(const engine::BigInt& number, engine::Vec3 position,
                                          const std::any& userData = {});
};

/// One pond cell's fish, with the saved cell record it shows.
class EneityDataFish final : public PooledEntityData<EneityDataFish> {
public:
    Varnok::FishEntityLocalData* FishEntityLocalData = nullptr;  // in the player's record
    std::int32_t FishpondId = 0;
    std::array<std::int32_t, 2> GridPosition{};
    Varnok::LevelManager* LevelManager = nullptr;
    Varnok::LevelControl* LevelControl = nullptr;
    static EneityDataFish* Create(Varnok::FishEntityLocalData* fishEntityLocalData, std::int32_t fishpondId,
                                  std::array<std::int32_t, 2> gridPosition, engine::Vec3 position,
                                  Varnok::LevelManager* levelManager, Varnok::LevelControl* levelControl,
                                  const std::any& userData = {});
    /// Also drops the cell record, which the next showing must not see.
    void Clear() override;
};

/// A pond's warehouse counter.
class EneityDataFishpondWarehouse final : public PooledEntityData<EneityDataFishpondWarehouse> {
public:
    std::int32_t FishpondID = 0;
    Varnok::LevelControl* LevelControl = nullptr;
    static EneityDataFishpondWarehouse* Create(std::int32_t fishpondId, Varnok::LevelControl* levelControl,
                                               const std::any& userData = {});
};

/// A large storage area.
class EntityDataBigArea final : public PooledEntityData<EntityDataBigArea> {
public:
    std::int32_t storageId = 0;
    std::int32_t sorting = 0;  // base sorting order
    Varnok::LevelControl* levelControl = nullptr;
    static EntityDataBigArea* Create(std::int32_t storageId, std::int32_t sorting, Varnok::LevelControl* levelControl);
};

/// A goods, order or workshop car: its vehicle kind and its copy number within the kind.
class EntityDataCar final : public PooledEntityData<EntityDataCar> {
public:
    Varnok::LevelControl* levelControl = nullptr;
    std::int32_t vehicleId = 0;
    std::int32_t index = 0;
    static EntityDataCar* Create(std::int32_t vehicleId, std::int32_t index, Varnok::LevelControl* levelControl);
};

/// A manager cat; the visiting cat of an ad booster has manager id -1 and its booster.
class EntityDataCatJingLi final : public PooledEntityData<EntityDataCatJingLi> {
public:
    std::int32_t managerId = 0;
    AdBooster* adBooster = nullptr;  // the player's booster record
    Varnok::LevelControl* levelControl = nullptr;
    static EntityDataCatJingLi* Create(std::int32_t managerId, AdBooster* adBooster,
                                       Varnok::LevelControl* levelControl);
};

/// One good shown in a pile (its storage id) or on a car (-1).
class EntityDataFishCommodity final : public PooledEntityData<EntityDataFishCommodity> {
public:
    std::int32_t storageId = 0;
    FishCommodityData* fishCommodityData = nullptr;  // in the player's record
    bool FlipX = false;
    static EntityDataFishCommodity* Create(std::int32_t storageId, FishCommodityData* fishCommodityData, bool flipX);
};

/// What a piece of a machine of record class T is shown with: the machine, its base sorting
/// order and the running stage.
template <class T>
class MachinePieceData : public PooledEntityData<T> {
public:
    std::int32_t machineId = 0;
    std::int32_t sorting = 0;
    Varnok::LevelControl* levelControl = nullptr;
    static T* Create(std::int32_t machineId, std::int32_t sorting, Varnok::LevelControl* levelControl) {
        T* data = PooledEntityData<T>::Take();
        data->machineId = machineId;
        data->sorting = sorting;
        data->levelControl = levelControl;
        return data;
    }
};

/// A production machine's model.
class EntityDataMachine final : public MachinePieceData<EntityDataMachine> {};

/// A machine's floor and site.
class EntityDataMachineArea final : public MachinePieceData<EntityDataMachineArea> {};

/// A machine's goods pile.
class EntityDataMachineCommodity final : public PooledEntityData<EntityDataMachineCommodity> {
public:
    std::int32_t storageId = 0;
    std::int32_t sorting = 0;  // 120, 130 or 140 by machine
    static EntityDataMachineCommodity* Create(std::int32_t storageId, std::int32_t sorting);
};

/// A build marker, a dashed vehicle-line marker (num -1) or a guide arrow (num: its index).
class EntityDataMachineUnLock final : public PooledEntityData<EntityDataMachineUnLock> {
public:
    engine::Vec3 pos;
    std::int32_t num = 0;
    static EntityDataMachineUnLock* Create(engine::Vec3 pos, std::int32_t num);
};

/// A level-up or first-build effect of a machine, or of a vehicle when `isCar`.
class EntityDataMachineUp final : public PooledEntityData<EntityDataMachineUp> {
public:
    Varnok::LevelControl* levelControl = nullptr;
    std::int32_t machineId = 0;
    bool isCar = false;
    static EntityDataMachineUp* Create(Varnok::LevelControl* levelControl, std::int32_t machineId, bool isCar);
};

/// A cargo ship copy, or the ad-booster ship (index: the booster's kind).
class EntityDataShip final : public PooledEntityData<EntityDataShip> {
public:
    std::int32_t vehicleId = 0;
    std::int32_t index = 0;
    Varnok::LevelControl* levelControl = nullptr;
    AdBooster* adBooster = nullptr;
    static EntityDataShip* Create(std::int32_t vehicleId, std::int32_t index, Varnok::LevelControl* levelControl,
                                  AdBooster* adBooster);
};

/// The delivery drone.
class EntityDataWuRenJi final : public PooledEntityData<EntityDataWuRenJi> {
public:
    Varnok::LevelControl* levelControl = nullptr;
    static EntityDataWuRenJi* Create(Varnok::LevelControl* levelControl);
};

/// The workshop site's install bubble.
class EntityDataBubbleTip final : public PooledEntityData<EntityDataBubbleTip> {
public:
    static EntityDataBubbleTip* Create();
};

/// The workshop building.
class EntityDataWorkshop final : public PooledEntityData<EntityDataWorkshop> {
public:
    Varnok::LevelControl* levelControl = nullptr;
    static EntityDataWorkshop* Create(Varnok::LevelControl* levelControl);
};

/// A workshop chef by index.
class EntityDataWorkshopChuShi final : public PooledEntityData<EntityDataWorkshopChuShi> {
public:
    Varnok::LevelControl* levelControl = nullptr;
    std::int32_t i = 0;
    static EntityDataWorkshopChuShi* Create(Varnok::LevelControl* levelControl, std::int32_t i);
};

/// A workshop customer and the seat circle it walks to.
class EntityDataWorkshopGuKe final : public PooledEntityData<EntityDataWorkshopGuKe> {
public:
    Varnok::LevelControl* levelControl = nullptr;
    std::int32_t target = 0;
    static EntityDataWorkshopGuKe* Create(Varnok::LevelControl* levelControl, std::int32_t target);
};

}  // namespace Varnok
