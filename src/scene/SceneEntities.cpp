/*
 * Names the five machine logic classes to register; another class needs its own line in this list
 * to be registered by this call.
 */
#include "scene/SceneEntities.h"

#include "scene/EntityLogic.h"
#include "scene/EntityMachine.h"
#include "scene/EntityMachineArea.h"
#include "scene/EntityMachineEffects.h"

namespace Varnok {

void RegisterSceneEntities() {
    RegisterEntityLogic<EntityMachine>();
    RegisterEntityLogic<EntityMachineArea>();
    RegisterEntityLogic<EntityMachineUnLock>();
    RegisterEntityLogic<EntityCreatMachine>();
    RegisterEntityLogic<EntityMachineUp>();
}

}  // namespace Varnok
