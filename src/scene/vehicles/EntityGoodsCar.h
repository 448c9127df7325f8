#pragma once
// The trip cycle the four goods cars share: starting a trip, taking at a take point, and the
// parts of routes and choices every kind fills in.

#include <map>
#include <utility>
#include <vector>

#include "player/CarBaseData.h"
#include "scene/vehicles/EntityCar.h"

namespace Varnok {

struct AddCommodityEventArgs;
struct CarInfoUpdateEventArgs;
struct RemoveCommodityEventArgs;

/// A goods car carries goods from the storages of its take list to those of its put list, one
/// good per "take" or "put" event of its work clip. It has no sleep timer: it works whenever there
/// is something to carry and somewhere to put it, and a parked car polls at the end of every loop
/// of its parked clip. The kinds differ in how they choose, in their routes and in a few guards.
class EntityGoodsCar : public EntityCar {
public:
    int targetNum = 0;
    int haveNum = 0;  // goods on board, counted at the take (the kinds that count so)

    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    /// Starts the trip that the state and target describe, from the sleep spot.
    virtual void WakeUp() = 0;
    /// Sets the cursor to the next point of the route and moves there.
    virtual void NextPos() = 0;

    int Take(int i) const;  // storage of take index i
    int Put(int i) const;   // storage of put index i
    static int Count(int storageId);
    static int Room(int storageId);
    /// The machine that owns the storage is built.
    static bool Built(int storageId);
    /// The storage belongs to no machine, or to a built one.
    static bool Open(int storageId);
    bool Parked() const { return shipState == ShipState::none && AtHome(); }
    /// The kind's reservation list (take or put indexes its copies head for).
    std::vector<int>& Reserved() const;
    bool IsReserved(int index) const;
    void Reserve(int index);
    void Unreserve(int index);

protected:
    struct Clip {
        const char* name;
        float scaleX;
    };
    // The kind's counting: goods aboard, and whether one more fits.
    virtual int Aboard() const { return int(haveFishCommodityData.size()); }
    virtual bool HasRoom() const { return carBaseData->capactity - Aboard() > 0; }
    virtual bool Full() const { return carBaseData->capactity == Aboard(); }
    /// Whether the car takes events and polls now.
    virtual bool Ready() const { return true; }
    virtual bool CountsAtTake() const { return false; }
    /// The kind keeps take or put indexes of its copies in the reservation list (a planning car,
    /// the put points its copies head for).
    virtual bool Reserves() const { return false; }
    virtual Clip TakeClip() const = 0;
    virtual Clip PutClip() const = 0;
    virtual Clip ParkedClip() const = 0;
    /// The clip shown right after the car parks at show; none (a null name) for a kind that starts
    /// its parked clip only once its load is back.
    virtual Clip ShowClip() const { return {"supercar_front_idle", -1}; }
    virtual engine::Vec3 TakePoint() const = 0;
    virtual engine::Vec3 PutPoint() const = 0;
    virtual engine::Vec3 ExitAfterTake() const = 0;
    virtual engine::Vec3 PutApproach() const = 0;
    /// After the car left its take point, with the cursor on its exit point and state none.
    virtual void AfterTake(bool tookNothing) = 0;
    virtual void OnPutEvent() = 0;
    /// Goods arrived in a storage while the car waits: with room, it goes to the first take point of that storage.
    virtual void OnGoodsAdded(int storageId);
    /// Goods left a storage while the car waits: with goods aboard, it goes to the first put point of that storage.
    virtual void OnGoodsRemoved(int storageId);
    virtual void IdlePoll() = 0;
    virtual void ResetCounters() {}
    /// After the saved load was sent to be shown again, before the car takes events.
    virtual void AfterRestore() {}

    void OnArrive() override;
    void HandleSkeletonAnimationEvent(engine::TrackEntry& entry, const engine::EventData& e) override;
    void OnCompleteSkeletonAnimationEvent(engine::TrackEntry& entry) override;
    void OnGoodShown(FishCommodityData& good, bool restored, engine::EntityLogic& sprite) override;

    /// Unloads the top good into put storage `target`; false when none was shown to unload.
    virtual bool PutComodity();
    void TakeEvent();
    /// The first take index whose storage is `storageId` (or -1), and the same for puts.
    int FirstTake(int storageId) const;
    int FirstPut(int storageId) const;
    /// The first take index with goods; -1 when none has any.
    int FirstTakeWithGoods() const;
    /// Sets out to take at the first take index with goods; changes nothing when none has any.
    void HeadForFirstTakeWithGoods();
    /// The first put index with room (P1), and with room in an open storage (P2); -1 when none.
    int FirstPutWithRoom(bool mustBeOpen) const;
    /// Lane point k; the car's own position when the lane is shorter.
    engine::Vec3 Lane(int k) const;
    engine::Vec3 ListPoint(int list, int k) const;
    /// The first lane point the car stands on, or -1.
    int LaneStoodOn() const;
    /// Position of the car's sleep spot in list 3 (the last equal point).
    int SleepSlot() const;
    /// On the way home, standing on lane point k: on to the sleep spot from the lane point in front
    /// of it, else to that lane point.
    void GoHome(int k);
    void Go(engine::Vec3 point);
    void PlayClip(const Clip& clip) { Play(clip.name, clip.scaleX); }

    int sleepSlot_ = 0;  // found at show: the way home uses it

private:
    void AddCommodityFun(engine::EventSender, AddCommodityEventArgs& e);
    void RemoveCommodity(engine::EventSender, RemoveCommodityEventArgs& e);
    void CarInfoUpdate(engine::EventSender, CarInfoUpdateEventArgs& e);
    void RestoreGoodsCarLoad();
};

/// The unloading plan of the kinds that spread a load over several put points (1002, 1004).
class EntityPlanningCar : public EntityGoodsCar {
public:
    /// Put index to its free room when planned, in the order planned.
    std::vector<std::pair<int, int>> putPositionHaveNum;
    /// Put index to its share of the load.
    std::map<int, int> putNum;
    bool isMean = false;
    int compeletePutNum = 0;

    /// Plans where the load goes; may set the state to put and the target, never the cursor.
    virtual void GetPutPosition() = 0;

protected:
    /// Parked: with room it heads for the first take with goods, with a load it plans the put, then wakes.
    void IdlePoll() override;
    int Aboard() const override { return haveNum; }
    bool CountsAtTake() const override { return true; }
    void ResetCounters() override;
    bool PutComodity() override;
    void OnPutEvent() override;
    /// Ends a put point (the kind's own rule).
    virtual void PointDone() = 0;
    /// Starts the plan from every built put storage with room; false when there is none.
    bool StartPlan();
    bool LooksEmpty(int putIndex) const;
    void EqualShares();
    void RemoveFromPlan(int putIndex);
    /// The plan entry with the most room (the first of equal ones).
    int MostRoom() const;
    /// Reaching a share hands the car on to the next planned point; true when it drives there.
    bool ShareReached();
};

}  // namespace Varnok
