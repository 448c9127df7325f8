#pragma once
// The cargo ship: it collects caught fish from the pond warehouses and unloads them at the quay.

#include "scene/vehicles/EntityVehicle.h"

namespace Varnok {

struct AddCommodityEventArgs;
struct RemoveCommodityEventArgs;

/// Vehicle 1001. It sails the circle of the pond it reserved, loads one good per "work" event,
/// unloads at a reserved slot into its unloading storage, and sleeps on its wake timer until a
/// tap or its manager's automation wakes it. Several copies share the ponds through the route
/// table's reservations.
class Entityship : public EntityVehicle {
public:
    int targetNum = 0;  // goods in the pond, or room in the unloading storage, at the last "work"
    int slotNum = 0;    // goods shown in the "goods_" slots

    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    /// Asleep and standing on its sleep spot.
    bool GetIsSleep() const { return isSleep && AtHome(); }
    /// Starts a trip from the sleep spot when there is something to carry.
    void WakeUp();
    void NextPos();
    /// The ship's speed: its record's speed times the speed multiplier.
    void ShipSpeedUpdate() { SpeedUpdate(); }
    /// The storage the ship unloads into.
    int PutStorage() const;

protected:
    bool IsShip() const override { return true; }
    bool HasSleep() const override { return true; }
    void OnArrive() override;
    void HandleSkeletonAnimationEvent(engine::TrackEntry& entry, const engine::EventData& e) override;
    void OnCompleteSkeletonAnimationEvent(engine::TrackEntry& entry) override;
    void ShowGood(FishCommodityData& good, bool restored) override;
    void HideGood(FishCommodityData& good) override;
    void TrackSleep() override;
    void TrackWake() override;
    void PlayWakeSound() override;
    void WhileAsleepAtHome() override;

private:
    void Work();
    void Load();
    void Unload();
    bool Parked() const;
    void EmptySlots();
    engine::Vec3 TakePoint(int pond) const;
    engine::Vec3 SlotPoint(int putIndex) const;
    void AddCommodityFun(engine::EventSender, AddCommodityEventArgs& e);
    void RemoveCommodity(engine::EventSender, RemoveCommodityEventArgs& e);
};

}  // namespace Varnok
