#pragma once
// What the workshop's rules ask of the running level: showing the building, moving the camera and
// flying rewards in. The level implements it; the rules never include a scene object or a screen.

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace Varnok {

class ItemResourceData;

/// The level's side of the workshop, handed to the player module at level start.
class IWorkshopScene {
public:
    virtual ~IWorkshopScene() = default;
    /// Shows the building (an EntityDataWorkshop record) at `position` and, while the workshop is not
    /// open yet, the construction bubble (an EntityDataBubbleTip record) there too, which the level
    /// then remembers as its workshop bubble.
    virtual void ShowWorkshop(engine::Vec3 position, bool withConstructionBubble) = 0;
    /// Stops the camera's running moves and its drag inertia (CameraControl::StopMove), then moves
    /// it to (x, y) at its current depth over `seconds`.
    virtual void MoveCamera(float x, float y, float seconds) = 0;
    /// Opens the reward fly-in with these rewards, starting at a world point.
    virtual void FlyRewards(const std::vector<std::shared_ptr<ItemResourceData>>& rewards, engine::Vec3 start) = 0;
};

}  // namespace Varnok
