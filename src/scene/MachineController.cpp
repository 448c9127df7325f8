/*
 * Builds a stage's machines by requesting entities from the level and finishing each one in its
 * shown callback. At entry, one pass requests storage areas and markers, then for each unlocked
 * machine the site, and for a built one also its goods piles and model. Later changes go through
 * the same per-machine methods with isInit false, which adds effects, sounds, analytics and the
 * deposit. Sites are tracked in a static map and models in the level's own map, so the static one
 * has to be cleared before sites can be requested afresh.
 */
#include "scene/MachineController.h"

#include "config/ConfigKeys.h"
#include "config/ProductionData.h"
#include "engine/core/Log.h"
#include "engine/services/Config.h"
#include "engine/world/Node.h"
#include "framework/FindData.h"
#include "framework/GameEntry.h"
#include "player/DataPlayer.h"
#include "scene/EntityData.h"
#include "scene/EntityLogic.h"
#include "scene/LevelAnchors.h"
#include "scene/LevelControl.h"
#include "scene/LevelLogicNames.h"
#include "scene/SceneTapTargets.h"
#include "services/SoundExtension.h"
#include "services/Tracking.h"

namespace Varnok {
namespace {

// Compares the squared length, so anything shorter than 0.00001 counts as zero. Callers take a
// zero position to mean there is no anchor.
bool IsZero(engine::Vec3 v) {
    return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f;
}

// The suffix is appended as text: machine 101 stands at "101", its input pile at "1011" and its
// output pile at "1012".
engine::Vec3 PositionOf(int machineId, const char* suffix = "") {
    return MachinePositionData::GetPosition(std::to_string(machineId) + suffix);
}

int CurrentStage(LevelControl& level) {
    return level.dataPlayer ? level.dataPlayer->userData().currentStage : 0;
}

StageData* Stage(LevelControl& level) {
    return level.dataPlayer ? level.dataPlayer->StageData() : nullptr;
}

void Place(engine::EntityLogic& entity, engine::Vec3 position) {
    entity.GetNode().SetPosition(position);
}

}  // namespace

bool MachineController::IsUnlocked(const MachineData& row, LevelControl& level) {
    return MachineInstall::CanBuild(row, level);
}

// Thresholds are inclusive. With [10, 25], level 10 is stage 1, 11 to 25 is stage 2 and 26 is
// stage 3. No thresholds means stage 1 throughout, and a single one caps the result at stage 2.
int MachineController::EvolutionStage(const MachineData& row, int subNowLevel) {
    const auto& evolve = row.Row().ProgressEvolve;
    if (evolve.empty() || subNowLevel <= evolve[0]) return 1;
    if (evolve.size() < 2 || subNowLevel <= evolve[1]) return 2;
    return 3;
}

// Splits the id into group and member, and all members of a group share its model. Id 10203
// reduces to 203, group 2 member 3, and uses base 201; 103 gives None because group 1 ends at
// member 2, and 20101 gives None because of its leading 2.
EnumEntity MachineController::ModelKind(int machineId, int evolutionStage) {
    int line = machineId % 10000;
    // Ids 101 and 102 (and their event copies) share the first group; every other line has three members.
    if (machineId >= 10000 && machineId / 10000 != 1) return EnumEntity::None;
    int group = line / 100, member = line % 100;
    int last = group == 1 ? 2 : 3;
    if (group < 1 || group > 4 || member < 1 || member > last) return EnumEntity::None;
    return MachineModelKind(group * 100 + 1, evolutionStage);
}

// Dropping the ten-thousands gives event copies the same order as their originals: 10102 gets 130
// like 102.
int MachineController::PileSorting(int machineId) {
    switch (machineId % 10000) {
        case 102:
        case 202:
        case 302:
        case 402:
            return 130;
        case 201:
        case 301:
        case 401:
            return 140;
        default:
            return 120;
    }
}

void MachineController::InitMachine(LevelControl& level, bool isInit) {
    const DataMachine* machines = FindData<DataMachine>();
    const DataStorage* storages = FindData<DataStorage>();
    int stageId = CurrentStage(level);
    bool guided = level.dataPlayer && !level.dataPlayer->GuideGroupIsFinish(101);
    // Storage areas are held back only on stage 1 or below while guide group 101 is unfinished.
    // Without player data the guide counts as done, so the areas still appear although the machine
    // pass below is skipped.
    if ((stageId > 1 || !guided) && storages) {
        for (const StorageData* storage : storages->GetAllStorageData()) {
            if (storage->Row().Type != 3) continue;
            engine::Vec3 at = MachinePositionData::GetPosition(std::to_string(storage->Row().AttachIds));
            level.ShowEntity(
                EnumEntity::cunchu_BigArea, LevelLogic::EntityBigArea,
                [at](engine::EntityLogic& area) { Place(area, at); },
                EntityDataBigArea::Create(storage->Id(), sorting, &level));
        }
    }
    if (!machines || !level.dataPlayer) return;
    int mode = level.dataPlayer->userData().modeType;
    // The marker callback may run after this function has returned, so it holds a Ref and tests it
    // instead of capturing the level by reference.
    engine::Ref<LevelControl> self(&level);
    for (const MachineData* row : machines->GetAllMachineData()) {
        if (row->Row().NeedStage > stageId || row->Row().EventId != mode) continue;
        int machineId = row->Id();
        engine::Vec3 at = PositionOf(machineId);
        // The marker is requested before the unlock test, so a machine of this stage and mode gets
        // one even while its prerequisite is unmet.
        level.ShowEntity(
            EnumEntity::cunchu_Machine, LevelLogic::EntityMachineUnLock,
            [self, machineId](engine::EntityLogic& marker) {
                if (self)
                    self->dicMachineUnLockPointEntities.insert_or_assign(machineId,
                                                                         engine::Ref<engine::EntityLogic>(&marker));
            },
            EntityDataMachineUnLock::Create(at, -1));
        if (!IsUnlocked(*row, level)) continue;
        CreateDiTan(machineId, level);
        StageData* stage = Stage(level);
        if (stage && stage->dicMachine.contains(machineId)) {
            CreateMachine(machineId, level);
            UpdateMachine(machineId, level, isInit);
        }
    }
}

void MachineController::CreateDiTan(int machineId, LevelControl& level) {
    const DataMachine* machines = FindData<DataMachine>();
    const MachineData* row = machines ? machines->GetMachineData(machineId) : nullptr;
    if (!row || !IsUnlocked(*row, level) || entityAreas.contains(machineId)) return;
    engine::Vec3 at = PositionOf(machineId);
    if (IsZero(at)) return;
    // The empty entry reserves the id before the request, so a second call made while the site
    // loads stops at the contains test. Written after the request, it could overwrite a site whose
    // callback had already run.
    entityAreas.insert_or_assign(machineId, nullptr);
    level.ShowEntity(
        EnumEntity::machine_ditan, LevelLogic::EntityMachineArea,
        [machineId, at](engine::EntityLogic& site) {
            Place(site, at);
            entityAreas.insert_or_assign(machineId, engine::Ref<engine::EntityLogic>(&site));
        },
        EntityDataMachineArea::Create(machineId, sorting, &level));
}

void MachineController::CreateMachine(int machineId, LevelControl& level) {
    const DataStorage* storages = FindData<DataStorage>();
    if (!storages) return;
    engine::Vec3 input = PositionOf(machineId, "1"), output = PositionOf(machineId, "2");
    int order = PileSorting(machineId);
    for (const StorageData* storage : storages->GetAllStorageData()) {
        const DRStorage& row = storage->Row();
        if (row.AttachIds != machineId) continue;
        // Type 0 is the input pile and type 1 the output pile. A machine with no input anchor gets
        // no input pile; other storage types are skipped by the next line.
        if (row.Type == 0 && IsZero(input)) continue;
        if (row.Type != 0 && row.Type != 1) continue;
        engine::Vec3 at = row.Type == 0 ? input : output;
        level.ShowEntity(
            EnumEntity::cunchu_MachineCommodity, LevelLogic::EntityMachineCommodity,
            [at](engine::EntityLogic& pile) { Place(pile, at); }, EntityDataMachineCommodity::Create(row.Id, order));
    }
}

void MachineController::UpdateMachine(int machineId, LevelControl& level, bool isInit) {
    const DataMachine* machines = FindData<DataMachine>();
    const MachineData* row = machines ? machines->GetMachineData(machineId) : nullptr;
    StageData* stage = Stage(level);
    MachineBaseData* saved = stage ? stage->dicMachine.Get(machineId) : nullptr;
    // A saved record implies player data, since Stage returns null without it. That is why
    // dataPlayer is used unchecked further down.
    if (!row || !saved) return;
    int evolution = EvolutionStage(*row, saved->subNowLevel);
    EnumEntity kind = ModelKind(machineId, evolution);
    if (kind == EnumEntity::None) {
        engine::Log::Error("Machine {} belongs to no machine group and has no model.", machineId);
        return;
    }
    // Read at request time and captured, so the analytics in the callback report the stage of the
    // request.
    int stageId = level.dataPlayer->userData().stageId;
    engine::Ref<LevelControl> self(&level);
    level.ShowEntity(
        kind, LevelLogic::EntityMachine,
        [self, machineId, evolution, isInit, row, stageId](engine::EntityLogic& model) {
            if (!self) return;
            LevelControl& level = *self;
            // An existing entry means this model replaces an older one, which stays visible until
            // now so that the machine does not vanish while the new model loads. Only a
            // replacement raises ProgressEvolve and refreshes the panel; a first model is simply
            // registered.
            if (auto old = level.dicMachineEntities.find(machineId); old != level.dicMachineEntities.end()) {
                if (old->second) level.HideEntity(old->second->Id());
                old->second = engine::Ref<engine::EntityLogic>(&model);
                // The record is looked up again, as the pointer found before the request may no
                // longer be valid when the callback runs.
                if (StageData* stage = Stage(level))
                    if (MachineBaseData* saved = stage->dicMachine.Get(machineId)) saved->ProgressEvolve += 1;
                if (level.MachineRefreshUI) level.MachineRefreshUI(const_cast<MachineData*>(row));
            } else {
                level.dicMachineEntities.insert_or_assign(machineId, engine::Ref<engine::EntityLogic>(&model));
            }
            engine::SoundService* sound = GameEntry::Sound();
            Tracking* tracking = Tracking::instance.Get();
            // Evolution stage 1 outside entry is treated as a fresh build, with the appearing
            // effect and both unlock and promote events. Higher stages get just the level-up sound
            // here.
            if (!isInit && evolution == 1) {
                level.ShowEntity(EnumEntity::EntityCreatMachine, LevelLogic::EntityCreatMachine, {},
                                 EntityDataMachineUp::Create(&level, machineId, false));
                if (sound) SoundExtension::PlaySound(*sound, EnumSound::effect_machineappear, &model.GetNode());
                if (tracking) {
                    tracking->MachineUnlockEvent(machineId, stageId);
                    tracking->MachinePromoteEvent(machineId, 1, stageId);
                }
            } else if (!isInit && sound) {
                SoundExtension::PlaySound(*sound, EnumSound::effect_machineLvup, &model.GetNode());
            }
            Place(model, PositionOf(machineId));
        },
        EntityDataMachine::Create(machineId, sorting, &level));
    // Runs as soon as the model is requested, without waiting for it to show. Stage 1 is left out
    // because its promote event is sent from the callback, and entry is left out so that loading a
    // scene does not pay the deposit again.
    if (evolution >= 2 && !isInit) {
        if (engine::ConfigComponent* config = GameEntry::Config())
            level.dataPlayer->SavePiggyBankDiamond(ConfigKeys::kPiggiyBankDepositMachinary.Get(*config));
        if (Tracking* tracking = Tracking::instance.Get()) tracking->MachinePromoteEvent(machineId, evolution, stageId);
    }
}

// Forgets the sites without hiding them. An id left in entityAreas would make CreateDiTan skip
// that machine's site on the next build.
void MachineController::Clear() {
    entities = {};
    entityAreas = {};
}

}  // namespace Varnok
