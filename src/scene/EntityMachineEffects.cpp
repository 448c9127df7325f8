/*
 * Places the markers around machines and plays the one-shot effects of building and upgrading. The
 * two effects look up their skeletons once at init; each show then reads the effect record, moves
 * to the machine or vehicle, sets the drawing order and starts the clips. The end of a clip starts
 * a delay, after which the level hides the effect by its id. Hiding clears tracks, listeners and
 * the record, so the next show starts afresh.
 */
#include "scene/EntityMachineEffects.h"

#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Log.h"
#include "engine/world/Node.h"
#include "scene/EntityData.h"
#include "scene/LevelControl.h"
#include "scene/MachineTraits.h"

namespace Varnok {
namespace {

// Null both when the path is absent and when its node has no skeleton renderer; the callers test
// for it.
engine::SkeletonRenderer* SkeletonAt(engine::Node& root, const char* path) {
    engine::Node* node = root.Find(path);
    return node ? node->Get<engine::SkeletonRenderer>() : nullptr;
}

/// Hides the effect through the level's loader once its linger time is over.
void HideLater(EntityLogicEx& effect, LevelControl* level, float seconds) {
    if (!level) return;
    // The callback keeps a Ref to the level, tested again when the time is up, and the effect's id
    // instead of the effect itself.
    engine::Ref<LevelControl> owner(level);
    int id = effect.Id();
    effect.DelayedCall(seconds, [owner, id] {
        if (owner) owner->HideEntity(id);
    });
}

}  // namespace

void EntityMachineUnLock::OnShow(const std::any& userData) {
    EntityLogicEx::OnShow(userData);
    if (auto* marker = DataAs<EntityDataMachineUnLock>()) GetNode().SetWorldPosition(marker->pos);
}

int EntityCreatMachine::SortingOrder(int machineId) {
    std::optional<int> machine = MachineTraits::Of(machineId).sortingOrder;
    // One above the machine, so a machine drawn at 121 gets its burst at 122.
    return machine ? *machine + 1 : 200;
}

void EntityCreatMachine::OnInit(const std::any& userData) {
    EntityLogicEx::OnInit(userData);
    skeleton = SkeletonAt(GetNode(), "boom");
}

void EntityCreatMachine::OnShow(const std::any& userData) {
    EntityLogicEx::OnShow(userData);
    record = dynamic_cast<EntityDataMachineUp*>(m_EntityData);
    // Leaving here means no clip starts, so no completion will hide the effect either.
    if (!record || !skeleton) {
        engine::Log::Error("{} was shown without its effect record or its animation.", GetNode().Name());
        return;
    }
    LevelControl* level = record->levelControl;
    engine::EntityLogic* anchor = nullptr;
    // A vehicle burst takes the first vehicle listed under the machine id, a machine burst the
    // site of that id. When neither is found the effect stays where it is.
    if (level && record->isCar) {
        auto cars = level->dicCarEntities.find(record->machineId);
        if (cars != level->dicCarEntities.end() && !cars->second.empty()) anchor = cars->second.front().Get();
    } else if (level) {
        auto site = level->dicMachinePointEntities.find(record->machineId);
        if (site != level->dicMachinePointEntities.end()) anchor = site->second.Get();
    }
    if (anchor) GetNode().SetWorldPosition(anchor->GetNode().WorldPosition());
    skeleton->order = record->isCar ? 200 : SortingOrder(record->machineId);
    skeleton->GetNode().SetScale(record->isCar ? 1.0f : 4.0f);
    // The hide is armed before the clip starts. The clip does not loop, so it completes once per
    // show.
    skeleton->State().listeners.complete = Guard(std::function<void(engine::TrackEntry&)>(
        [this, level](engine::TrackEntry&) { HideLater(*this, level, kLinger); }));
    skeleton->State().SetAnimation(0, "cat_boom", false);
}

void EntityCreatMachine::OnHide(bool isShutdown, const std::any& userData) {
    if (skeleton) {
        skeleton->State().ClearTracks();
        skeleton->State().listeners.complete = nullptr;
    }
    record = nullptr;
    EntityLogicEx::OnHide(isShutdown, userData);
}

std::optional<int> EntityMachineUp::BackOrder(int machineId) {
    // Keyed by the machine's own order, which the front layer uses: a machine at 131 has its front
    // glow at 131 and its back glow at 126. An unset order becomes 0 and ends in the default case.
    switch (MachineTraits::Of(machineId).sortingOrder.value_or(0)) {
        case 121:
            return 100;
        case 131:
            return 126;
        case 141:
            return 136;
        default:
            return std::nullopt;
    }
}

void EntityMachineUp::OnInit(const std::any& userData) {
    EntityLogicEx::OnInit(userData);
    back = SkeletonAt(GetNode(), "back");
    front = SkeletonAt(GetNode(), "front");
}

void EntityMachineUp::OnShow(const std::any& userData) {
    EntityLogicEx::OnShow(userData);
    record = dynamic_cast<EntityDataMachineUp*>(m_EntityData);
    if (!record || !back || !front) {
        engine::Log::Error("{} was shown without its effect record or its two layers.", GetNode().Name());
        return;
    }
    LevelControl* level = record->levelControl;
    if (level) {
        auto model = level->dicMachineEntities.find(record->machineId);
        if (model != level->dicMachineEntities.end() && model->second)
            GetNode().SetWorldPosition(model->second->GetNode().WorldPosition());
    }
    if (std::optional<int> machine = MachineTraits::Of(record->machineId).sortingOrder) front->order = *machine;
    // An unset order leaves the layer at the one it already has.
    if (std::optional<int> order = BackOrder(record->machineId)) back->order = *order;
    // Only the back layer arms the hide, so the length of the front clip has no influence on it.
    back->State().listeners.complete = Guard(std::function<void(engine::TrackEntry&)>(
        [this, level](engine::TrackEntry&) { HideLater(*this, level, EntityCreatMachine::kLinger); }));
    back->State().SetAnimation(0, "hou", false);
    front->State().SetAnimation(0, "qan", false);
}

void EntityMachineUp::OnHide(bool isShutdown, const std::any& userData) {
    for (engine::SkeletonRenderer* layer : {back, front}) {
        // Either layer may be missing, as OnShow returns early in that case but the hide still
        // comes through here.
        if (!layer) continue;
        layer->State().ClearTracks();
        layer->State().listeners.complete = nullptr;
    }
    record = nullptr;
    EntityLogicEx::OnHide(isShutdown, userData);
}

}  // namespace Varnok
