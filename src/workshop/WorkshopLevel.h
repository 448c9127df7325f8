#pragma once
// The running level's side of the workshop: it shows the building and the construction bubble, moves
// the camera to the restaurant and flies the claimed rewards in.

#include "engine/core/Ref.h"
#include "player/WorkshopScene.h"

namespace Varnok {

class LevelControl;

/// The workshop's view of one running level. The player module gets it at each level entry and the
/// scene forgets the level once that level is gone.
class WorkshopLevelScene : public IWorkshopScene {
public:
    static WorkshopLevelScene& Current();

    void Bind(LevelControl* level);
    LevelControl* Level() const { return level_.Get(); }

    void ShowWorkshop(engine::Vec3 position, bool withConstructionBubble) override;
    void MoveCamera(float x, float y, float seconds) override;
    void FlyRewards(const std::vector<std::shared_ptr<ItemResourceData>>& rewards, engine::Vec3 start) override;

private:
    engine::Ref<LevelControl> level_;
};

}  // namespace Varnok
