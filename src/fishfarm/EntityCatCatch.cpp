/*
 * Drives a catching cat through a state machine fed from two sources: the level update, which
 * polls for fish and runs timers, and the names of finished track 0 clips. CheckFish stores a cell
 * in FishTarget; the move state teleports there between two clips, the work state repeats clips
 * until its timer is spent and hands over one slot after another, and the back state looks for a
 * sleeping spot. There is one completion handler, so a state that needs it installs its own on
 * entry and empties it on leaving.
 */
#include "fishfarm/EntityCatCatch.h"

#include <cmath>

#include "config/FishFarmData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Log.h"
#include "engine/world/Node.h"
#include "fishfarm/EntityFish.h"
#include "fishfarm/FishFarmContext.h"
#include "framework/events/FishFarmEvents.h"
#include "framework/events/GoodsEvents.h"
#include "player/StageData.h"
#include "scene/LevelControl.h"
#include "scene/LevelManager.h"
#include "services/SoundExtension.h"

namespace Varnok {

namespace {

[[maybe_unused]] bool EntityCatCatchRegistered = RegisterEntityLogic<EntityCatCatch>();

constexpr int kPondCount = 5;
constexpr int kSleepSpots = 18;

float Distance(engine::Vec3 a, engine::Vec3 b) {
    engine::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

bool Encloses(const LevelManager& map, int pond, GridCell cell) {
    GridCell min = map.GetMinGridPosition(pond), max = map.GetMaxGridPosition(pond);
    return cell.x >= min.x && cell.x <= max.x && cell.y >= min.y && cell.y <= max.y;
}

}  // namespace

void EntityCatCatch::OnShow(const std::any& userData) {
    FishFarmCat::OnShow(userData);
    auto* record = DataAs<EneityDataCatCatch>();
    if (!record) {
        engine::Log::Error("EneityDataCatCatch is nil");
        return;
    }
    Subscribe(this, &EntityCatCatch::OnFishAdult);
    Subscribe(this, &EntityCatCatch::OnRemoveCommodity);
    if (roleSkeleton) {
        roleSkeleton->SetTimeScale(float(FishFarm::Speed()));
        roleSkeleton->State().listeners.complete =
            Guard(std::function<void(engine::TrackEntry&)>([this](engine::TrackEntry& entry) {
                if (entry.TrackIndex() != 0 || !onComplete_) return;
                // The call goes through a copy, so a handler that replaces or clears onComplete_
                // does not destroy itself while it runs.
                auto handler = onComplete_;
                handler(entry.Name());
            }));
    }
    hide = false;
    // Starting with true makes the first idle update search for fish instead of counting down to
    // sleep.
    isHasFish = true;
    IsPause = false;
    FishTarget = nullptr;
    catchFishIndex = -1;
    if (LevelManager* map = Map()) {
        engine::Vec3 at = GetNode().WorldPosition();
        GridCell cell = map->WorldToGrid({at.x, at.y});
        for (int pond = 1; pond <= kPondCount; ++pond)
            if (Encloses(*map, pond, cell)) {
                fishpondId = pond;
                break;
            }
    }
    AddFsmState();
    StartFsm();
}

void EntityCatCatch::OnHide(bool isShutdown, const std::any& userData) {
    hide = true;
    // The machine goes before the handler is emptied. State handlers capture their state, so none
    // may stay callable once the states are destroyed.
    fsm_.reset();
    onComplete_ = nullptr;
    if (roleSkeleton) roleSkeleton->State().listeners.complete = nullptr;
    FishTarget = nullptr;
    EntityLogicEx::OnHide(isShutdown, userData);
}

void EntityCatCatch::OnLevelUpdate(float elapseSeconds, float realElapseSeconds) {
    if (fsm_) fsm_->Update(elapseSeconds, realElapseSeconds);
}

void EntityCatCatch::Play(const std::string& name, bool loop) {
    if (roleSkeleton) roleSkeleton->State().SetAnimation(0, name, loop);
}

void EntityCatCatch::ListenCompletions(std::function<void(const std::string&)> handler) {
    onComplete_ = std::move(handler);
}

void EntityCatCatch::TeleportTo(engine::Vec3 position) {
    GetNode().SetWorldPosition(position);
    if (DataPlayer* player = FishFarm::Player()) player->SetFishingCatPosition(CatIndex(), position);
}

// Tries nine pond offsets in the order 0, -1, +1, -2, +2 and so on, which from a home pond of 1 to
// 5 reaches all five: from pond 2 the order is 2, 1, 3, 0, 4, -1, 5. Distance ranks cells within
// one pond, so a cell in an earlier pond wins over a closer one in a later pond. On failure
// isHasFish turns false, which stops the polling until an adult fish or removed commodity event
// sets it again.
bool EntityCatCatch::CheckFish() {
    FishTarget = nullptr;
    DataPlayer* player = FishFarm::Player();
    LevelControl* level = Level();
    if (player && level) {
        engine::Vec3 at = GetNode().WorldPosition();
        for (int step = 0; step < 9; ++step) {
            int pond = fishpondId + (step % 2 == 1 ? -(step + 1) / 2 : step / 2);
            const Fishpond* record = player->GetFishpondData(pond);
            if (!record || !record->isOpend || !FishFarm::HasRoom(*player, DataFishpond::GetStorageId(pond))) continue;
            auto cells = level->entityFishes.find(pond);
            if (cells == level->entityFishes.end()) continue;
            EntityFish* nearest = nullptr;
            float best = 0;
            for (auto& [group, list] : cells->second)
                for (auto& ref : list) {
                    auto* cell = dynamic_cast<EntityFish*>(ref.Get());
                    if (!cell || cell->isCatch || !cell->IsHasAdultFish()) continue;
                    float d = Distance(at, cell->GetFishPosition());
                    if (!nearest || d < best) nearest = cell, best = d;
                }
            if (!nearest) continue;
            FishTarget = nearest;
            nearest->OnCatch();
            isHasFish = true;
            CatchFishHandle();
            return true;
        }
    }
    isHasFish = false;
    return false;
}

// A state of 3 makes a slot a candidate. With both slots at 3 the lower adult value wins and a tie
// goes to slot 0: values 100 and 80 give slot 1, 80 and 80 give slot 0. The index starts at -1, so
// an empty target or a cell without a candidate leaves nothing for CatchFishEnd to hand over.
bool EntityCatCatch::CatchFishHandle() {
    catchFishIndex = -1;
    const FishEntityLocalData* cell = FishTarget ? FishTarget->Cell() : nullptr;
    if (!cell) return false;
    if (cell->state[0] == 3)
        catchFishIndex = cell->state[1] == 3 && cell->adult[1] < cell->adult[0] ? 1 : 0;
    else if (cell->state[1] == 3)
        catchFishIndex = 1;
    return catchFishIndex != -1;
}

void EntityCatCatch::CatchFishEnd() {
    if (FishTarget && catchFishIndex != -1) FishTarget->OnCatchEnd(catchFishIndex);
}

// ---- Idle and sleep ----

void CatCatchIdleState::OnEnter(engine::Fsm<EntityCatCatch>& fsm) {
    fsm.GetOwner().Play("idle_01", true);
    idleTime = 3;
}

void CatCatchIdleState::OnUpdate(engine::Fsm<EntityCatCatch>& fsm, float elapsed, float) {
    EntityCatCatch& cat = fsm.GetOwner();
    if (cat.IsPause) return;
    // While isHasFish is set the timer stands still. A failed CheckFish clears the flag, so the
    // countdown to sleep goes on with the next update.
    if (cat.isHasFish) {
        if (cat.CheckFish()) ChangeState<CatCatchMoveState>(fsm);
        return;
    }
    idleTime -= float(FishFarm::Speed()) * elapsed;
    if (idleTime <= 0) ChangeState<CatCatchSleepState>(fsm);
}

void CatCatchSleepState::OnEnter(engine::Fsm<EntityCatCatch>& fsm) {
    fsm.GetOwner().Play("sleep_01", true);
}

void CatCatchSleepState::OnUpdate(engine::Fsm<EntityCatCatch>& fsm, float, float) {
    EntityCatCatch& cat = fsm.GetOwner();
    if (cat.IsPause) return;
    // The flag is tested first, so a sleeping cat runs the pond search after a wake-up signal, not
    // on every update.
    if (cat.isHasFish && cat.CheckFish()) ChangeState<CatCatchMoveState>(fsm);
}

// ---- Move: dive away, surface at the target ----

void CatCatchMoveState::OnEnter(engine::Fsm<EntityCatCatch>& fsm) {
    EntityCatCatch& cat = fsm.GetOwner();
    isMoveEnd = false;
    cat.ListenCompletions([this, &cat](const std::string& animation) {
        if (animation == "work_01_A") {
            // The jump waits for the first clip to finish. If the cell is gone by then, the cat
            // surfaces where it dived.
            if (cat.FishTarget) {
                cat.TeleportTo(cat.FishTarget->GetFishPosition());
                cat.fishpondId = cat.FishTarget->FishpondId();
            }
            cat.Play("work_01_B", false);
        } else if (animation == "work_01_B") {
            isMoveEnd = true;
        }
    });
    cat.Play("work_01_A", false);
    // Gives up the cat's sleeping spot by writing 0, the value Surface reads as free. The cat does
    // not remember its spot, so all five ponds are searched.
    if (DataPlayer* player = FishFarm::Player())
        if (StageData* stage = player->StageData())
            for (int pond = 1; pond <= kPondCount; ++pond)
                if (auto* spots = stage->fishpondSleepPos.Get(pond))
                    for (auto& [spot, index] : *spots)
                        if (index == cat.CatIndex()) index = 0;
}

void CatCatchMoveState::OnUpdate(engine::Fsm<EntityCatCatch>& fsm, float, float) {
    if (fsm.GetOwner().IsPause || !isMoveEnd) return;
    // A cell that went away while the cat dived leaves nothing to catch.
    if (fsm.GetOwner().FishTarget)
        ChangeState<CatCatchWorkState>(fsm);
    else
        ChangeState<CatCatchBackState>(fsm);
}

void CatCatchMoveState::OnLeave(engine::Fsm<EntityCatCatch>& fsm, bool) {
    fsm.GetOwner().ListenCompletions({});
}

// ---- Work: dive for the cell's adults ----

void CatCatchWorkState::OnEnter(engine::Fsm<EntityCatCatch>& fsm) {
    EntityCatCatch& cat = fsm.GetOwner();
    divingEnd = false;
    isWorkEnd = false;
    cat.ListenCompletions([this, &cat](const std::string& animation) { OnComplete(cat, animation); });
    BeginCatch(cat);
}

// Runs for each slot, so a second fish in the cell gets its full time too. FishTime is in
// milliseconds: 4500 becomes 4.5, which lasts 2.25 seconds at speed 2. Without a table, stage or
// row the time is 0, and the first update ends the dive while the clips still play through.
void CatCatchWorkState::BeginCatch(EntityCatCatch& cat) {
    divingEnd = false;
    const auto* levels = FishFarm::Table<DataFishcatUpgrade>();
    DataPlayer* player = FishFarm::Player();
    const StageData* stage = player ? player->StageData() : nullptr;
    const FishcatUpgradeData* row = levels && stage ? levels->GetFishcatUpgradeData(stage->fishingCatLevel) : nullptr;
    catchTime = row ? float(row->FishTime()) / 1000 : 0;
    cat.Play("work_01_A", false);
}

void CatCatchWorkState::OnUpdate(engine::Fsm<EntityCatCatch>& fsm, float elapsed, float) {
    EntityCatCatch& cat = fsm.GetOwner();
    if (cat.IsPause) return;
    if (isWorkEnd) {
        if (cat.CheckFish())
            ChangeState<CatCatchMoveState>(fsm);
        else
            ChangeState<CatCatchBackState>(fsm);
        return;
    }
    if (divingEnd) return;
    if (catchTime > 0) catchTime -= float(FishFarm::Speed()) * elapsed;
    // A timer that lands on exactly 0 ends the dive too.
    if (catchTime <= 0) divingEnd = true;
}

// Chains the clips: work_01_A leads to work_paopao, then to work_01_B and back to work_01_A while
// the timer runs, or to work_01_C once divingEnd is set. The flag is read at the end of
// work_paopao, so a timer that runs out during work_01_B still lets work_01_A and work_paopao play
// once more.
void CatCatchWorkState::OnComplete(EntityCatCatch& cat, const std::string& animation) {
    if (animation == "work_01_A") {
        cat.Play("work_paopao", false);
    } else if (animation == "work_paopao") {
        if (divingEnd) {
            cat.Play("work_01_C", false);
        } else {
            cat.Play("work_01_B", false);
            if (engine::SoundService* sound = GameEntry::Sound())
                SoundExtension::PlaySound(*sound, EnumSound::effect_fisher, &cat.GetNode());
        }
    } else if (animation == "work_01_B") {
        cat.Play("work_01_A", false);
    } else if (animation == "work_01_C") {
        // The current slot is handed over first, because CatchFishHandle overwrites the index when
        // it looks at the cell again.
        cat.CatchFishEnd();
        if (cat.CatchFishHandle()) {
            BeginCatch(cat);
        } else {
            // The change of state is left to OnUpdate, which has the machine at hand and waits
            // while the cat is paused.
            isWorkEnd = true;
            if (cat.FishTarget) cat.FishTarget->OnCatchEnd();
        }
    }
}

void CatCatchWorkState::OnLeave(engine::Fsm<EntityCatCatch>& fsm, bool) {
    EntityCatCatch& cat = fsm.GetOwner();
    if (cat.roleSkeleton) cat.roleSkeleton->State().ClearTracks();
    cat.ListenCompletions({});
}

// ---- Back: dive away, surface at a sleeping spot ----

void CatCatchBackState::OnEnter(engine::Fsm<EntityCatCatch>& fsm) {
    EntityCatCatch& cat = fsm.GetOwner();
    isMoveEnd = false;
    cat.ListenCompletions([this, &cat](const std::string& animation) {
        if (animation == "work_01_A") {
            Surface(cat);
            cat.Play("work_01_B", false);
        } else if (animation == "work_01_B") {
            isMoveEnd = true;
        }
    });
    cat.Play("work_01_A", false);
}

// Takes the lowest spot that has no entry or holds 0. If all 18 are occupied, or there is no stage
// or map, the cat surfaces where it dived and holds no spot.
void CatCatchBackState::Surface(EntityCatCatch& cat) {
    DataPlayer* player = FishFarm::Player();
    StageData* stage = player ? player->StageData() : nullptr;
    LevelManager* map = cat.Map();
    if (!stage || !map) return;
    int pond = cat.fishpondId >= 1 && cat.fishpondId <= kPondCount ? cat.fishpondId : 1;
    auto& spots = stage->fishpondSleepPos[pond];
    for (int k = 0; k < kSleepSpots; ++k) {
        const int* taken = spots.Get(k);
        if (taken && *taken != 0) continue;
        GridCell min = map->GetMinGridPosition(pond);
        engine::Vec2 at = map->GridToWorld({min.x + 8, min.y + k});
        cat.TeleportTo({at.x, at.y, 0});
        spots.insert_or_assign(k, cat.CatIndex());
        return;
    }
}

void CatCatchBackState::OnUpdate(engine::Fsm<EntityCatCatch>& fsm, float, float) {
    if (!fsm.GetOwner().IsPause && isMoveEnd) ChangeState<CatCatchIdleState>(fsm);
}

void CatCatchBackState::OnLeave(engine::Fsm<EntityCatCatch>& fsm, bool) {
    // Idle and sleep install no handler, so without this their finished clips would still reach
    // this state.
    fsm.GetOwner().ListenCompletions({});
}

}  // namespace Varnok

namespace Varnok {

// The states reach this cat through the machine's GetOwner, so the machine must not outlive it;
// fsm_ owns it for that reason.
void EntityCatCatch::AddFsmState() {
    fsm_ = std::make_unique<engine::Fsm<EntityCatCatch>>(
        GetNode().Name(), *this,
        engine::MakeStates<EntityCatCatch, CatCatchIdleState, CatCatchMoveState, CatCatchSleepState, CatCatchWorkState,
                           CatCatchBackState>());
}

void EntityCatCatch::StartFsm() {
    fsm_->Start<CatCatchIdleState>();
}

}  // namespace Varnok
