#pragma once
// The two cars that serve the running product order: the order car (to the drone) and the
// workshop supply car (to the workshop). They share announcements, stops, loading and unloading
// by the asked processing state, half-unit capacity and their driver's sleep timer.

#include "player/Goods.h"
#include "scene/vehicles/EntityCar.h"

namespace Varnok {

struct HaveProductOrderEventArgs;
struct StopProductOrderEventArgs;

/// An order car loads goods of the order's processing state from its take storage until the
/// announced count is loaded or it is full, unloads them at its put storage, and goes on trip
/// after trip while the order still needs goods. A car whose vehicle row has no driver manager
/// is automated and never sleeps; otherwise its driver's timer puts it to sleep.
class EntityOrderCar : public EntityCar {
public:
    static constexpr int kOrderStorage = 30;

    int needCount = 0;      // goods the running order still needs, as announced; 0 without an order
    int completeCount = 0;  // goods loaded for the current announcement
    FishCommodityState fishState = FishCommodityState::None;
    int carCapactity = 0;  // load on board in half-units
    int targetNum = 0;     // goods of the asked state found at the last "take"
    int slotNum = 0;

    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    /// An order for this car runs: `count` goods still needed, of `state`.
    void Announce(int count, FishCommodityState state);
    /// Sets the cursor to the next point of the route and moves there.
    virtual void NextPos() = 0;

    int Remaining() const { return needCount - completeCount; }
    bool HasRoom() const;
    /// Goods on board, counted when taken (their sprites may still be on the way).
    int OnBoard() const;
    int Take(int i) const;
    int PutStorage() const;
    /// Goods of the asked state in the storage.
    int Asked(int storageId) const;

protected:
    bool HasSleep() const override;
    void OnArrive() override = 0;
    void HandleSkeletonAnimationEvent(engine::TrackEntry& entry, const engine::EventData& e) override;
    void OnCompleteSkeletonAnimationEvent(engine::TrackEntry& entry) override;
    void OnWake() override;

    // What differs per car.
    /// Right after an announcement that the car may act on (awake, not unloading).
    virtual void OnAnnounced() = 0;
    /// The stop of the running order reached an empty car under way.
    virtual void OnStopped() = 0;
    /// From home (or heading home) to the first point of the way to the loading point.
    virtual void LeaveHome() = 0;
    /// The point the car heads for once it has loaded.
    virtual engine::Vec3 AfterLoading() const = 0;
    /// The car is empty at the unloading point: where it goes next.
    virtual void AfterUnload() = 0;
    /// One good was unloaded into the put storage.
    virtual void AfterPut() {}
    virtual void SubscribeMore() {}

    engine::Vec3 Point(int list, int k) const;
    engine::Vec3 LoadingPoint() const { return Point(0, Target()); }
    engine::Vec3 UnloadingPoint() const { return Point(2, Target()); }
    /// The target index, 0 when the car has none.
    int Target() const { return targetFishPondIndex < 0 ? 0 : targetFishPondIndex; }
    bool PointsAt(engine::Vec3 point) const { return CarController::SamePoint(carPosInfo.pos, point); }
    bool AtOrPointsHome() const { return AtHome() || PointsAt(carSleepPosInfo.pos); }
    void Go(engine::Vec3 point);
    /// The first take index whose storage holds goods of the asked state; -1 when none does.
    int FirstTakeWithAsked() const;

private:
    void HaveProductOrder(engine::EventSender, HaveProductOrderEventArgs& e);
    void StopProductOrder(engine::EventSender, StopProductOrderEventArgs& e);
    void TakeEvent();
    void PutEvent();
    bool PutComodity();
    /// Empties the saved load: an order car's load is not kept across levels.
    void EmptySavedLoad();
};

}  // namespace Varnok
