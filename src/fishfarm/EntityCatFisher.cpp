/*
 * Walks a feeding cat along lists of waypoints, either on random patrol or to the fish cell given
 * to OnFeed, and lets it work there for a set time. The route methods write movePath; the move
 * state consumes it through pathIndex and keeps CurCell at the last cell reached. isPatrol tells
 * the states whether the route is a stroll or a job. A route laid during a walk takes effect
 * through changePath, which the move state reads on its next update.
 */
#include "fishfarm/EntityCatFisher.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "config/ConfigKeys.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Log.h"
#include "engine/world/Node.h"
#include "fishfarm/EntityFish.h"
#include "fishfarm/FishFarmContext.h"
#include "framework/RandomUtility.h"
#include "framework/events/FishFarmEvents.h"
#include "player/StageData.h"
#include "scene/LevelControl.h"

namespace Varnok {

namespace {

[[maybe_unused]] bool EntityCatFisherRegistered = RegisterEntityLogic<EntityCatFisher>();

constexpr int kFisherPondCount = 5;
constexpr float kArrived = 0.05f;

engine::Vec3 CellPoint(const LevelManager& map, const WalkCell& cell) {
    engine::Vec2 at = map.GridToWorld({cell.x, cell.y});
    return {at.x, at.y, 0};
}

float Length(engine::Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

}  // namespace

void EntityCatFisher::OnShow(const std::any& userData) {
    FishFarmCat::OnShow(userData);
    if (!DataAs<EneityDataCatFisher>()) {
        engine::Log::Error("EneityDataCatFisher is nil");
        return;
    }
    if (roleSkeleton) roleSkeleton->SetTimeScale(float(FishFarm::Speed()));
    hide = false;
    isPatrol = true;
    isFeeding = false;
    IsPause = false;
    feedEntityFish = nullptr;
    movePath.clear();
    pathIndex = 0;
    GridCell at = Cell();
    CurCell = {at.x, at.y, 0};
    if (LevelManager* map = Map())
        for (int pond = 1; pond <= kFisherPondCount; ++pond) {
            GridCell min = map->GetMinGridPosition(pond), max = map->GetMaxGridPosition(pond);
            if (at.x >= min.x && at.x <= max.x && at.y >= min.y && at.y <= max.y) {
                fishpondId = pond;
                break;
            }
        }
    AddFsmState();
    StartFsm();
}

void EntityCatFisher::OnHide(bool isShutdown, const std::any& userData) {
    hide = true;
    fsm_.reset();
    feedEntityFish = nullptr;
    EntityLogicEx::OnHide(isShutdown, userData);
}

void EntityCatFisher::OnLevelUpdate(float elapseSeconds, float realElapseSeconds) {
    if (fsm_) fsm_->Update(elapseSeconds, realElapseSeconds);
}

GridCell EntityCatFisher::Cell() const {
    LevelManager* map = Map();
    engine::Vec3 at = GetNode().WorldPosition();
    return map ? map->WorldToGrid({at.x, at.y}) : GridCell{};
}

// Rows repeat in threes from the pond's lowest row: with minY 10, y 14 gives 1. Patrols and walks
// to another pond use offset 2 when heading left and offset 1 when heading right.
int EntityCatFisher::RowOffset(int y) const {
    LevelManager* map = Map();
    int minY = map ? map->GetMinGridPosition(fishpondId).y : 0;
    return (y - minY) % 3;
}

void EntityCatFisher::OnFeed(EntityFish& cell) {
    isPatrol = false;
    feedEntityFish = &cell;
    CheckworkPath();
}

void EntityCatFisher::CheckworkPath() {
    movePath.clear();
    LevelManager* map = Map();
    if (!map || !feedEntityFish) return;
    GridCell at = Cell();
    WalkCell c{at.x, at.y, CurCell.z};
    GridCell min = map->GetMinGridPosition(fishpondId), max = map->GetMaxGridPosition(fishpondId);
    GridCell g = feedEntityFish->GridPosition();
    int jobPond = feedEntityFish->FishpondId();
    if (jobPond == fishpondId) {
        if (g.x < c.x) {
            movePath = {{c.x, g.y + 1, 0}, {g.x, g.y + 1, 0}};
        } else if (g.x > c.x) {
            movePath = {{c.x, g.y, 0}, {g.x, g.y, 0}};
        } else {
            movePath = {{c.x, g.y < c.y ? g.y + 1 : g.y, 0}};
        }
    } else {
        int f = RowOffset(c.y);
        WalkCell first = c;
        // A cat already on the wanted row gets its own cell as first waypoint, which
        // StartNextWaypoint skips because CurCell is set to the same cell below.
        if (jobPond > fishpondId) {
            if (f == 0) first = {c.x, c.y + 1, 0};
            if (f != 0 && f != 1) first = {c.x, c.y - 1, 0};
            movePath = {first, {max.x, first.y, 0}};
        } else {
            if (f == 0) first = {c.x, c.y + 2, 0};
            if (f == 1) first = {c.x, c.y + 1, 0};
            movePath = {first, {min.x, first.y, 0}};
        }
    }
    pathIndex = 0;
    CurCell = c;
    changePath = true;
}

// The node and fishpondId have to change before CheckworkPath runs: it reads the cell from the
// node's position and, with both ponds now equal, lays the route inside the job pond.
bool EntityCatFisher::GotoFeedFishpond() {
    LevelManager* map = Map();
    if (!feedEntityFish || !map) return false;
    int jobPond = feedEntityFish->FishpondId();
    GridCell min = map->GetMinGridPosition(jobPond);
    CurCell = {min.x, min.y, 0};
    engine::Vec2 at = map->GridToWorld(min);
    GetNode().SetWorldPosition({at.x, at.y, 0});
    fishpondId = jobPond;
    CheckworkPath();
    return true;
}

// Swaps between the two rows at the cell: with g.y 6, a cat on row 7 goes to 6 and one on row 6
// goes to 7. Arriving there runs the occupancy check again.
bool EntityCatFisher::GotoNextFeedPosition() {
    if (!feedEntityFish) return false;
    GridCell g = feedEntityFish->GridPosition();
    movePath = {{CurCell.x, CurCell.y > g.y ? g.y : g.y + 1, 0}};
    pathIndex = 0;
    changePath = true;
    return true;
}

// Draws a column within 6 cells of the cat, clipped to the pond, until it lies at least 3 away;
// after ten draws the last one stands, however near. From column 10 in a pond of columns 0 to 12
// the range is 4 to 12, and 8 is drawn again while 7 is taken.
void EntityCatFisher::checkPatrolTarget() {
    movePath.clear();
    LevelManager* map = Map();
    GridCell min = map ? map->GetMinGridPosition(fishpondId) : GridCell{};
    GridCell max = map ? map->GetMaxGridPosition(fishpondId) : GridCell{};
    WalkCell c = CurCell;
    targetPos = c;
    int lo = std::max(c.x - 6, min.x), hi = std::min(c.x + 6, max.x);
    for (int draw = 0; draw < 10 && std::abs(targetPos.x - c.x) < 3; ++draw) {
        int x = lo < hi ? RandomUtility::RandomInt(lo, hi) : lo;
        targetPos = {x, c.y, 0};
    }
    int f = RowOffset(c.y);
    int row = c.y;
    // The change of row becomes its own leg, as the walk clip is chosen for one axis. With offset
    // 1, y 4 and a target to the left, row is 4 - 1 + 2 = 5.
    if (targetPos.x < c.x && f != 2)
        row = c.y - f + 2;
    else if (targetPos.x >= c.x && f != 1)
        row = f == 0 ? c.y + 1 : c.y - 1;
    if (row != c.y) {
        targetPos.y = row;
        movePath.push_back({c.x, row, 0});
    }
    movePath.push_back(targetPos);
    pathIndex = 0;
    isPatrol = true;
}

// ---- Idle, patrol and the unused sleep ----

void CatFisherIdleState::OnEnter(engine::Fsm<EntityCatFisher>& fsm) {
    DataPlayer* player = FishFarm::Player();
    const StageData* stage = player ? player->StageData() : nullptr;
    // A feedCatAmount of 3 gives 5 seconds at speed 1. Without a stage the wait is 0 and the first
    // unpaused update leaves idle.
    idleTime = float(stage ? stage->feedCatAmount : 0) * 5 / 3;
    if (auto* skeleton = fsm.GetOwner().roleSkeleton) skeleton->State().SetAnimation(0, "idle_01", true);
}

void CatFisherIdleState::OnUpdate(engine::Fsm<EntityCatFisher>& fsm, float elapsed, float) {
    EntityCatFisher& cat = fsm.GetOwner();
    if (cat.IsPause) return;
    if (!cat.isPatrol) {
        ChangeState<CatFisherMoveState>(fsm);
        return;
    }
    idleTime -= float(FishFarm::Speed()) * elapsed;
    if (idleTime <= 0) ChangeState<CatFisherPatrolState>(fsm);
}

void CatFisherPatrolState::OnEnter(engine::Fsm<EntityCatFisher>& fsm) {
    if (fsm.GetOwner().isPatrol) fsm.GetOwner().checkPatrolTarget();
    ChangeState<CatFisherMoveState>(fsm);
}

void CatFisherSleepState::OnUpdate(engine::Fsm<EntityCatFisher>& fsm, float, float) {
    if (!fsm.GetOwner().isPatrol) ChangeState<CatFisherMoveState>(fsm);
}

// ---- Move: walk the waypoints ----

void CatFisherMoveState::OnEnter(engine::Fsm<EntityCatFisher>& fsm) {
    moveSpeed = 0.6f;
    StartNextWaypoint(fsm.GetOwner());
}

// Leaves pathIndex one past the waypoint being walked, which is why Arrive reads pathIndex - 1. A
// waypoint equal to CurCell is skipped unless it is the last: with (4,2) and (8,2) and the cat on
// (4,2), it heads for (8,2) and pathIndex becomes 2. With nothing left to walk, the cat's own
// position becomes the target, so it arrives at once.
void CatFisherMoveState::StartNextWaypoint(EntityCatFisher& cat) {
    cat.changePath = false;
    int count = int(cat.movePath.size());
    if (cat.pathIndex < count - 1 && cat.CurCell == cat.movePath[std::size_t(cat.pathIndex)]) ++cat.pathIndex;
    LevelManager* map = cat.Map();
    if (cat.pathIndex >= count || !map) {
        targetPos = cat.GetNode().WorldPosition();
        return;
    }
    const WalkCell& next = cat.movePath[std::size_t(cat.pathIndex)];
    targetPos = CellPoint(*map, next);
    bool alongY = next.x == cat.CurCell.x;
    bool first = alongY ? cat.CurCell.y > next.y : cat.CurCell.x > next.x;
    if (cat.roleSkeleton) {
        cat.roleSkeleton->State().SetAnimation(0, first ? "move_01" : "move_02", true);
        cat.roleSkeleton->GetSkeleton().flipX = alongY;
    }
    ++cat.pathIndex;
}

void CatFisherMoveState::OnUpdate(engine::Fsm<EntityCatFisher>& fsm, float elapsed, float) {
    EntityCatFisher& cat = fsm.GetOwner();
    if (cat.IsPause) return;
    if (cat.changePath) StartNextWaypoint(cat);
    engine::Vec3 at = cat.GetNode().WorldPosition();
    engine::Vec3 rest = targetPos - at;
    float step = moveSpeed * elapsed * float(FishFarm::Speed());
    float left = Length(rest);
    // Landing exactly on the target once the step reaches it prevents overshoot and a division by
    // a zero distance.
    at = left <= step ? targetPos : at + rest * (step / left);
    cat.GetNode().SetWorldPosition(at);
    if (DataPlayer* player = FishFarm::Player()) player->SetFeedCatPosition(cat.CatIndex(), at);
    if (Length(targetPos - at) < kArrived) Arrive(fsm);
}

void CatFisherMoveState::Arrive(engine::Fsm<EntityCatFisher>& fsm) {
    EntityCatFisher& cat = fsm.GetOwner();
    int count = int(cat.movePath.size());
    if (cat.pathIndex == 0 || cat.pathIndex > count) {
        ChangeState<CatFisherPatrolState>(fsm);
        return;
    }
    cat.CurCell = cat.movePath[std::size_t(cat.pathIndex - 1)];
    if (cat.pathIndex < count) {
        StartNextWaypoint(cat);
        return;
    }
    if (cat.isPatrol || !cat.feedEntityFish) {
        ChangeState<CatFisherPatrolState>(fsm);
        return;
    }
    if (cat.feedEntityFish->FishpondId() != cat.fishpondId) {
        if (cat.GotoFeedFishpond())
            StartNextWaypoint(cat);
        else
            ChangeState<CatFisherPatrolState>(fsm);
        return;
    }
    for (const auto& other : cat.feedEntityFish->feeCat) {
        // A cat holds the place once it is feeding, so of two cats on their way the first to start
        // work keeps it.
        if (!other || other.Get() == &cat || !other->isFeeding || !(other->CurCell == cat.CurCell)) continue;
        if (cat.GotoNextFeedPosition())
            StartNextWaypoint(cat);
        else
            ChangeState<CatFisherPatrolState>(fsm);
        return;
    }
    ChangeState<CatFisherWorkState>(fsm);
}

// ---- Work: stand at the cell until the feed is done ----

void CatFisherWorkState::OnEnter(engine::Fsm<EntityCatFisher>& fsm) {
    EntityCatFisher& cat = fsm.GetOwner();
    cat.isFeeding = true;
    workTime = FishFarm::NowSeconds();
    if (!cat.roleSkeleton) return;
    // Read before SetAnimation replaces the walk clip, whose direction selects the work clip.
    engine::TrackEntry* walking = cat.roleSkeleton->State().Current(0);
    bool facing = walking && walking->Name() == "move_01";
    cat.roleSkeleton->GetSkeleton().flipX = false;
    cat.roleSkeleton->State().SetAnimation(0, facing ? "work_01" : "work_02", true);
}

void CatFisherWorkState::OnUpdate(engine::Fsm<EntityCatFisher>& fsm, float, float) {
    EntityCatFisher& cat = fsm.GetOwner();
    if (cat.IsPause) return;
    const engine::ConfigComponent* config = GameEntry::Config();
    std::int64_t feedMs = config ? ConfigKeys::kFishFarmStartTime.Get(*config) : 0;
    // Fractions are dropped: 10000 ms at speed 3 gives 3. The strict comparison below keeps a cat
    // that began at 100 working through 103. A pause delays the end but does not move workTime.
    std::int64_t seconds = feedMs / 1000 / FishFarm::Speed();
    if (FishFarm::NowSeconds() <= workTime + seconds) return;
    if (cat.feedEntityFish) cat.feedEntityFish->FeedEnd(cat);
    cat.feedEntityFish = nullptr;
    cat.isFeeding = false;
    cat.isPatrol = true;
    ChangeState<CatFisherIdleState>(fsm);
    // Fired last, after the job fields are reset, so that a new job given to this cat by a
    // listener is not wiped by those resets.
    FishFarm::Fire(&cat, CheckFeedFishEventArgs::Create());
}

}  // namespace Varnok

namespace Varnok {

void EntityCatFisher::AddFsmState() {
    fsm_ = std::make_unique<engine::Fsm<EntityCatFisher>>(
        GetNode().Name(), *this,
        engine::MakeStates<EntityCatFisher, CatFisherIdleState, CatFisherMoveState, CatFisherSleepState,
                           CatFisherWorkState, CatFisherPatrolState>());
}

void EntityCatFisher::StartFsm() {
    fsm_->Start<CatFisherIdleState>();
}

}  // namespace Varnok
