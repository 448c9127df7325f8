// The restaurant's way-points are read from the stage scene at every level entry, before the
// workshop's entities are shown.

#include "engine/core/Log.h"
#include "engine/world/Node.h"
#include "scene/LevelControl.h"
#include "scene/LevelManager.h"
#include "workshop/WorkShopController.h"

namespace Varnok {

namespace {

const bool kWorkshopWayPointsRegistered = [] {
    LevelControl::Parts().initWorkShopPoint = [](LevelControl& level) {
        if (level.levelManager && level.levelManager->WorkShopPoint) {
            WorkShopController::InitPos(*level.levelManager->WorkShopPoint);
        } else {
            engine::Log::Error("The stage scene has no workshop way-points.");
            WorkShopController::Clear();
            WorkShopController::StageClear();
        }
    };
    return true;
}();

}  // namespace

}  // namespace Varnok
