#pragma once
// Puts a stage's production line into the scene: storage areas, build markers, machine sites, goods piles and models.

#include <string>

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "scene/EnumEntity.h"

namespace engine {
class EntityLogic;
}

namespace Varnok {

class LevelControl;
class MachineData;

/// The machine sites code. Every entity goes through the level's entity loader and stands at an
/// anchor of the machine-position table. `isInit` true means the scene is being built at entry:
/// then no effects, sounds, analytics or piggy-bank deposits.
class MachineController {
public:
    /// Machine models, machine sites and large storage areas are drawn at this order.
    static constexpr int sorting = 120;

    /// Made empty and not used otherwise.
    static inline engine::OrderedMap<int, engine::Ref<engine::EntityLogic>> entities;
    /// Machine id to its site. An entry is made when the site is requested and filled once it is
    /// shown, so a site is never requested twice; the build rows read a site's position here.
    static inline engine::OrderedMap<int, engine::Ref<engine::EntityLogic>> entityAreas;

    /// The whole production line of the stage.
    static void InitMachine(LevelControl& level, bool isInit);
    /// Shows the site of an unlocked machine that has none yet.
    static void CreateDiTan(int machineId, LevelControl& level);
    /// Shows the goods piles of a built machine's storages.
    static void CreateMachine(int machineId, LevelControl& level);
    /// Shows (or replaces) the model of a built machine after its evolution stage.
    static void UpdateMachine(int machineId, LevelControl& level, bool isInit);
    static void Clear();

    /// Whether the row's stage and prerequisite machine are reached on the current stage record.
    static bool IsUnlocked(const MachineData& row, LevelControl& level);
    /// Evolution stage 1 to 3 of a speed level by the row's thresholds [t1, t2].
    static int EvolutionStage(const MachineData& row, int subNowLevel);
    /// The model kind of a machine id and evolution stage; None for an id of no machine group.
    static EnumEntity ModelKind(int machineId, int evolutionStage);
    /// The sorting order of the goods piles at a machine's storages.
    static int PileSorting(int machineId);
};

}  // namespace Varnok
