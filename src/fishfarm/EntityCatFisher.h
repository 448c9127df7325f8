#pragma once
// A feeding cat: it walks the pond lanes to the cell it was given, feeds a fry into it, and
// patrols its pond between jobs.

#include <any>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/Fsm.h"
#include "fishfarm/FishFarmCat.h"
#include "scene/EntityLogic.h"
#include "scene/LevelManager.h"

namespace engine {
class SkeletonRenderer;
}  // namespace engine

namespace Varnok {

class EntityFish;
class LevelControl;

/// A sea-layer cell with the depth the walk keeps (always 0 except a start cell).
struct WalkCell {
    int x = 0, y = 0, z = 0;
    bool operator==(const WalkCell&) const = default;
};

/// One hired feeding cat with its states idle, patrol, move and work (a sleep state is added but
/// never entered). Cats walk cell by cell: toward smaller x on the row above a cell row (offset
/// 2), toward larger x on the cell row (offset 1), and change pond only by a jump to its corner.
class EntityCatFisher : public FishFarmCat<EneityDataCatFisher> {
public:
    bool hide = true;
    int fishpondId = 0;
    WalkCell CurCell;
    WalkCell targetPos;  // the end cell of the current patrol
    std::vector<WalkCell> movePath;
    int pathIndex = 0;
    bool isPatrol = true;  // no feeding job
    engine::Ref<EntityFish> feedEntityFish;
    bool changePath = false;
    bool isFeeding = false;

    /// The states leave when the machine goes, after the skeleton may have gone.
    ~EntityCatFisher() override { roleSkeleton = nullptr; }

    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    /// A job from the feeding assignment.
    void OnFeed(EntityFish& cell);
    void CheckworkPath();
    void checkPatrolTarget();
    bool GotoFeedFishpond();
    bool GotoNextFeedPosition();

    /// Builds the state machine, named after the entity's node, and starts it in its first state.
    void AddFsmState();
    void StartFsm();

    // Used by the states and the assignment.
    /// The sea-layer cell under the cat now.
    GridCell Cell() const;
    /// The row offset of row y in the cat's pond, a truncated remainder (negative below the pond).
    int RowOffset(int y) const;
    engine::Fsm<EntityCatFisher>* Machine() const { return fsm_.get(); }

protected:
    void OnLevelUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    std::unique_ptr<engine::Fsm<EntityCatFisher>> fsm_;
};

class CatFisherIdleState : public engine::FsmState<EntityCatFisher> {
public:
    float idleTime = 0;

protected:
    void OnEnter(engine::Fsm<EntityCatFisher>& fsm) override;
    void OnUpdate(engine::Fsm<EntityCatFisher>& fsm, float elapsed, float realElapsed) override;
};

class CatFisherMoveState : public engine::FsmState<EntityCatFisher> {
public:
    engine::Vec3 targetPos;  // the world point walked to
    float moveSpeed = 0.6f;

protected:
    void OnEnter(engine::Fsm<EntityCatFisher>& fsm) override;
    void OnUpdate(engine::Fsm<EntityCatFisher>& fsm, float elapsed, float realElapsed) override;

private:
    void StartNextWaypoint(EntityCatFisher& cat);
    void Arrive(engine::Fsm<EntityCatFisher>& fsm);
};

class CatFisherSleepState : public engine::FsmState<EntityCatFisher> {
protected:
    void OnUpdate(engine::Fsm<EntityCatFisher>& fsm, float elapsed, float realElapsed) override;
};

class CatFisherWorkState : public engine::FsmState<EntityCatFisher> {
public:
    std::int64_t workTime = 0;  // UTC second the feeding began

protected:
    void OnEnter(engine::Fsm<EntityCatFisher>& fsm) override;
    void OnUpdate(engine::Fsm<EntityCatFisher>& fsm, float elapsed, float realElapsed) override;
};

class CatFisherPatrolState : public engine::FsmState<EntityCatFisher> {
protected:
    void OnEnter(engine::Fsm<EntityCatFisher>& fsm) override;
};

}  // namespace Varnok
