#pragma once
// The four goods cars: how each chooses its storages, walks its lane and guards its trips.

#include <vector>

#include "scene/vehicles/EntityGoodsCar.h"

namespace Varnok {

struct CreatMachineTipEventArgs;

/// Vehicle 1002: from the quay to the debarkers' inputs. Its lane has a junction (lane 0) and one
/// approach per put point after it; it spreads its load over the put points it plans.
class Entityqiche1002 : public EntityPlanningCar {
public:
    void WakeUp() override;
    void NextPos() override;
    void GetPutPosition() override;

protected:
    bool GoodsFlipX(bool restored) const override { return !restored; }
    Clip TakeClip() const override { return {"supercar_front_idle", 1}; }
    Clip PutClip() const override { return {"supercar_back_idle", 1}; }
    Clip ParkedClip() const override { return {"supercar_front_idle", -1}; }
    engine::Vec3 TakePoint() const override;
    engine::Vec3 PutPoint() const override;
    engine::Vec3 ExitAfterTake() const override { return Lane(0); }
    engine::Vec3 PutApproach() const override { return Lane(targetFishPondIndex + 1); }
    void AfterTake(bool tookNothing) override;
    void PointDone() override;
    void OnGoodsRemoved(int storageId) override;
    void OnGoodShown(FishCommodityData& good, bool restored, engine::EntityLogic& sprite) override;
};

/// Vehicle 1003: from the debarkers' outputs to the washer yard. It crosses between its take side
/// and its put side through its parking bay (list 3 point 0) and waits for the tutorial's group 103.
class Entityqiche1003 : public EntityGoodsCar {
public:
    void WakeUp() override;
    void NextPos() override;

protected:
    bool GoodsFlipX(bool restored) const override { return !restored; }
    Clip TakeClip() const override { return {"supercar_front_idle", 1}; }
    Clip PutClip() const override { return {"supercar_front_idle", -1}; }
    Clip ParkedClip() const override { return {"supercar_front_idle", -1}; }
    engine::Vec3 TakePoint() const override;
    engine::Vec3 PutPoint() const override;
    engine::Vec3 ExitAfterTake() const override { return Lane(0); }
    engine::Vec3 PutApproach() const override { return Lane(targetFishPondIndex + 2); }
    bool GateMove() override;
    void AfterTake(bool tookNothing) override;
    void OnPutEvent() override;
    void IdlePoll() override;
    /// Take choice B: the fullest take storage, the lower index on ties; state take, or none
    /// when `emptyMeansNone` and all are empty.
    void ChooseFullestTake(bool emptyMeansNone);
};

/// Vehicle 1004: from the washer yard to the sawmills' inputs, one take point per copy. Copies
/// reserve the put points they plan, and a copy shown with a saved load waits until it is shown.
class Entityqiche1004 : public EntityPlanningCar {
public:
    bool isReady = false;

    void WakeUp() override;
    void NextPos() override;
    void GetPutPosition() override;

protected:
    bool Ready() const override { return isReady; }
    bool Reserves() const override { return true; }
    Clip TakeClip() const override { return {"supercar_back_idle", -1}; }
    Clip PutClip() const override { return {"supercar_front_idle", -1}; }
    Clip ParkedClip() const override { return {"supercar_front_idle", -1}; }
    engine::Vec3 TakePoint() const override;
    engine::Vec3 PutPoint() const override;
    engine::Vec3 ExitAfterTake() const override { return Lane(2 * CopyIndex() + 1); }
    engine::Vec3 PutApproach() const override { return Lane(2 * targetFishPondIndex); }
    void ResetCounters() override;
    void AfterTake(bool tookNothing) override;
    void PointDone() override;
    void OnGoodsRemoved(int storageId) override;
    void OnGoodShown(FishCommodityData& good, bool restored, engine::EntityLogic& sprite) override;
    void AfterRestore() override;
    void CheckReady();
};

/// Vehicle 1005: from the outputs of the later machines to the order storage, one put point per
/// copy. It counts its load in half-units, reserves the take storages it heads for, and leaves
/// a machine's output alone once the machine after it exists.
class Entityqiche1005 : public EntityGoodsCar {
public:
    int carCapactity = 0;  // load on board in half-units
    /// Machines whose output storages the car no longer serves.
    std::vector<int> skipPutPos;

    void WakeUp() override;
    void NextPos() override;
    /// The machine whose output a newly built machine takes over (301 -> 201 ...), or 0.
    static int SkippedBy(int machineId);

protected:
    bool HasRoom() const override;
    bool Reserves() const override { return true; }
    Clip TakeClip() const override { return {"supercar_back_idle", -1}; }
    Clip PutClip() const override { return {"supercar_front_idle", -1}; }
    Clip ParkedClip() const override { return {"supercar_back_idle", -1}; }
    Clip ShowClip() const override { return {nullptr, -1}; }
    engine::Vec3 TakePoint() const override;
    engine::Vec3 PutPoint() const override;
    engine::Vec3 ExitAfterTake() const override { return Lane(2 * (targetFishPondIndex % 3)); }
    engine::Vec3 PutApproach() const override { return Lane(2 * CopyIndex() + 1); }
    bool Ready() const override;
    bool GateMove() override;
    void ResetCounters() override;
    bool PutComodity() override;
    void AfterTake(bool tookNothing) override;
    void OnPutEvent() override;
    void OnGoodsAdded(int storageId) override;
    void IdlePoll() override;
    void OnGoodShown(FishCommodityData& good, bool restored, engine::EntityLogic& sprite) override;
    void AfterRestore() override;

private:
    bool Skipped(int takeIndex) const;
    void Skip(int machineId);
    /// Take choice C: the fullest take storage not skipped and not held by another copy.
    bool ChooseTake();
    void CreatMachineTip(engine::EventSender, CreatMachineTipEventArgs& e);
};

}  // namespace Varnok
