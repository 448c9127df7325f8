#pragma once
// The running level's answers to the order and mission rules: what stands in the scene, which
// screens to open with which argument, the camera and the reward fly-in.

#include "engine/core/Math.h"
#include "player/PlayerScene.h"

namespace Varnok {

class LevelControl;

/// The rules' view of one running level. The mission module gets it at each level entry; it
/// forgets the level when the level is released.
class LevelPlayerScene : public IPlayerScene {
public:
    static constexpr float kCameraSeconds = 0.5f;

    /// The scene of the running level, for the rules that start with it.
    static LevelPlayerScene& Current();

    void Bind(LevelControl* level) { level_ = level; }
    LevelControl* Level() const { return level_; }

    bool HasMachineSite(int machineId) const override;
    bool HasVehicleEntity(int vehicleId) const override;
    bool IsFormOpen(EnumUIForm form) const override;
    void OpenForm(EnumUIForm form, int page = 0) override;
    void OpenMachinePanel(int machineId) override;
    void RetargetMachinePanel(int machineId) override;
    void MoveCamera(float x, float y) override;
    void ShowRewards(const std::vector<ShownReward>& rewards, bool fromCentre, const void* from) override;
    /// Where shown rewards leave from, in canvas pixels: the middle of `from` (a screen object), or
    /// the middle of the overlay canvas, where the screens sit, when there is none.
    static engine::Vec3 RewardStart(const void* from);

private:
    LevelControl* level_ = nullptr;
};

}  // namespace Varnok
