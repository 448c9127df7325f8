#pragma once
// A catching cat: it dives from cell to cell of the open ponds and catches their adult fish.

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/services/Fsm.h"
#include "fishfarm/FishFarmCat.h"
#include "scene/EntityLogic.h"

namespace engine {
class SkeletonRenderer;
class TrackEntry;
}  // namespace engine

namespace Varnok {

class EntityFish;
class LevelControl;
class LevelManager;
struct GridCell;
struct FishAdultEventArgs;
struct RemoveCommodityEventArgs;

/// One hired catching cat with its five states: idle, sleep, move (dive to a cell), work (dive
/// for the cell's adults) and back (dive to a sleeping spot). It never walks: every change of
/// place is a teleport between the two halves of a dive.
class EntityCatCatch : public FishFarmCat<EneityDataCatCatch> {
public:
    bool hide = true;
    bool isHasFish = false;  // worth looking for fish
    int fishpondId = 0;
    engine::Ref<EntityFish> FishTarget;
    int catchFishIndex = -1;

    /// The states leave when the machine goes, after the skeleton may have gone.
    ~EntityCatCatch() override { roleSkeleton = nullptr; }

    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    /// The pond cell of sleeping spot `spot` (0 to 17), from the pond's lower-left cell: two
    /// cells apart along the pond's back edge, then a second file three cells in, so that the
    /// sleeping cats, each about two units wide in its ring, keep clear of one another.
    static GridCell SleepingSpotCell(GridCell pondMin, int spot);

    /// Looks for a cell to catch, nearest first, from the cat's pond outward; claims the one it finds.
    bool CheckFish();
    /// Chooses the slot of the target to catch: the earlier adult; false when it has none.
    bool CatchFishHandle();
    void CatchFishEnd();

    void OnFishAdult(engine::EventSender, FishAdultEventArgs&) { isHasFish = true; }
    void OnRemoveCommodity(engine::EventSender, RemoveCommodityEventArgs&) { isHasFish = true; }

    /// Builds the state machine, named after the entity's node, and starts it in its first state.
    void AddFsmState();
    void StartFsm();

    // Used by the states.
    /// Plays an animation once or looping on track 0.
    void Play(const std::string& name, bool loop);
    /// Hears the completions of track 0 until called again, or with an empty handler.
    void ListenCompletions(std::function<void(const std::string& animation)> handler);
    /// Moves the cat to a world point and saves it as its position.
    void TeleportTo(engine::Vec3 position);
    engine::Fsm<EntityCatCatch>* Machine() const { return fsm_.get(); }

protected:
    void OnLevelUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    std::unique_ptr<engine::Fsm<EntityCatCatch>> fsm_;
    std::function<void(const std::string&)> onComplete_;
};

/// The catching cat's states, in the order they are added.
class CatCatchIdleState : public engine::FsmState<EntityCatCatch> {
public:
    float idleTime = 0;

protected:
    void OnEnter(engine::Fsm<EntityCatCatch>& fsm) override;
    void OnUpdate(engine::Fsm<EntityCatCatch>& fsm, float elapsed, float realElapsed) override;
};

class CatCatchMoveState : public engine::FsmState<EntityCatCatch> {
public:
    bool isMoveEnd = false;

protected:
    void OnEnter(engine::Fsm<EntityCatCatch>& fsm) override;
    void OnUpdate(engine::Fsm<EntityCatCatch>& fsm, float elapsed, float realElapsed) override;
    void OnLeave(engine::Fsm<EntityCatCatch>& fsm, bool isShutdown) override;
};

class CatCatchSleepState : public engine::FsmState<EntityCatCatch> {
protected:
    void OnEnter(engine::Fsm<EntityCatCatch>& fsm) override;
    void OnUpdate(engine::Fsm<EntityCatCatch>& fsm, float elapsed, float realElapsed) override;
};

class CatCatchWorkState : public engine::FsmState<EntityCatCatch> {
public:
    bool divingEnd = false;
    float catchTime = 0;  // seconds of catching left
    bool isWorkEnd = false;

    /// Starts a full catch of the target's chosen slot.
    void BeginCatch(EntityCatCatch& cat);

protected:
    void OnEnter(engine::Fsm<EntityCatCatch>& fsm) override;
    void OnUpdate(engine::Fsm<EntityCatCatch>& fsm, float elapsed, float realElapsed) override;
    void OnLeave(engine::Fsm<EntityCatCatch>& fsm, bool isShutdown) override;

private:
    void OnComplete(EntityCatCatch& cat, const std::string& animation);
};

class CatCatchBackState : public engine::FsmState<EntityCatCatch> {
public:
    bool isMoveEnd = false;

protected:
    void OnEnter(engine::Fsm<EntityCatCatch>& fsm) override;
    void OnUpdate(engine::Fsm<EntityCatCatch>& fsm, float elapsed, float realElapsed) override;
    void OnLeave(engine::Fsm<EntityCatCatch>& fsm, bool isShutdown) override;

private:
    void Surface(EntityCatCatch& cat);
};

}  // namespace Varnok
