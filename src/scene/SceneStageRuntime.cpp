/*
 * Empties the machine registries first and then kills the tweens; without a tween service the
 * registries are all that is cleared.
 */
#include "scene/SceneStageRuntime.h"

#include "engine/anim/Tween.h"
#include "scene/LevelControl.h"
#include "scene/MachineController.h"

namespace Varnok {

void SceneStageRuntime::ClearStageRuntime() {
    MachineController::Clear();
    const LevelServices& services = LevelControl::Services();
    if (!services.tweens) return;
    if (services.keepTimersOf)
        services.tweens->KillAllExcept(*services.keepTimersOf);
    else
        services.tweens->KillAll();
}

}  // namespace Varnok
