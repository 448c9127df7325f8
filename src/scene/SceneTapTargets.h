#pragma once
// Scene objects that turn a short tap into a screen or a reward, and the scene's decorations.

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/services/Events.h"
#include "engine/services/ReferencePool.h"
#include "engine/world/Component.h"
#include "player/ManagerSkillClaim.h"

namespace engine {
class Animator;
class SkeletonRenderer;
}  // namespace engine

namespace Varnok {

class LevelControl;
class MachineData;
struct UpdateIsGetEventArgs;

/// The tap rule of the scene's tap targets, on a node with a collider: a press counts when it is
/// released less than 0.2 s later, the camera has not moved at all since, and the press did not
/// begin over the interface. While a tutorial step runs, presses are ignored unless the target
/// accepts steps of function 9.
class SceneTapTarget : public engine::Component {
public:
    static constexpr double kTapSeconds = 0.2;
    static constexpr float kSamePoint = 1e-10f;  // squared distance below which two points are one

    bool isMouseDown = false;
    double mouseDownTime = 0;
    engine::Vec2 cameraPosition;

    /// The collider's press and release, also callable by tests.
    void OnPress();
    void OnRelease();

    /// The pointer's clock, the level camera's position and whether the last press began over the
    /// interface: what every tap in the scene is judged by.
    static double Now();
    static engine::Vec2 CameraAt();
    static bool PressOverUi();
    /// Opens a screen the way the scene's taps do.
    static void OpenForm(int formId, std::any argument = {});

protected:
    void Start() override;
    /// Whether a tutorial step of function 9 lets this target take presses.
    virtual bool AcceptsGuideStep() const { return true; }
    /// Whether a running tutorial step holds this target's presses back at all.
    virtual bool HeedsGuide() const { return true; }
    virtual void OnPressed() {}
    virtual void Action() = 0;
    /// Whether the press stays remembered after a release; by default it ends.
    virtual bool KeepPressAfterRelease() const { return false; }
};

/// The install prompt of a machine site: a tap opens the machine panel, or re-targets the open one.
class MachineInstall : public SceneTapTarget {
public:
    MachineData* machineData = nullptr;  // the table's row
    LevelControl* levelControl = nullptr;
    engine::Animator* animator = nullptr;
    bool isGet = false;

    void Init(MachineData* data, LevelControl* level);
    void Clear();
    /// The machine unlock test: its stage is reached and its prerequisite is built at its level.
    static bool CanBuild(const MachineData& row, LevelControl& level);

protected:
    void OnPressed() override;
    void Action() override;

private:
    void OnUpdateIsGet(engine::EventSender, UpdateIsGetEventArgs& e);
    engine::Pooled<engine::EventSubscriptions> subscriptions_;
};

/// A manager cat's reward bubble: a tap claims the manager's timed skill reward.
class ManagerClaim : public SceneTapTarget {
public:
    LevelControl* levelControl = nullptr;
    int skillKey = 0;
    int Id = 0;

    void Init(LevelControl* level, int managerId, int managerSkill);

    /// Shows what a claim paid: diamonds fly to their counter from the screen's centre (form
    /// 141), manager cards open the reward reveal (form 215).
    static void PresentReward(const ManagerSkillClaim::Reward& reward);

protected:
    void Action() override;
    bool KeepPressAfterRelease() const override;
};

/// The stage's VIP house: a tap opens the managers screen on its VIP tab. It ignores every
/// press while a tutorial step runs.
class vipHouse : public SceneTapTarget {
public:
    LevelControl* levelControl = nullptr;

    /// Puts the house's handler on `node` (once) and gives it the controller.
    static vipHouse& AttachTo(engine::Node& node, LevelControl& level);
    void InitLevelControl(LevelControl* level) { levelControl = level; }

protected:
    bool AcceptsGuideStep() const override { return false; }
    void Action() override;
};

/// Starts looping animations of scene decorations out of step: skeleton i plays its animation
/// `ints[i]` after a random delay of 0.01 to 0.99 s.
class SceneSkeletonAnimMananger : public engine::Component {
public:
    std::vector<engine::Ref<engine::SkeletonRenderer>> skeletonAnimations;
    std::vector<int> ints;

protected:
    void Start() override;
};

/// A scene decoration that walks to a target and faces its way. Every `repathRate` seconds it
/// searches its path again: the stage has no obstacles for walkers, so the path is the straight
/// way from where it stands to `target`. Each frame it moves along the path by `maxSpeed` for the
/// frame's time (none while `isStopped`) and turns about the vertical axis: a step with a positive
/// x turns it 180 degrees (it draws mirrored), any other step none, and standing still keeps the
/// turn it had (`simulatedRotation`, in degrees). Coming within `endReachedDistance` of the target
/// runs `onPathEnd` once per target reached.
class PathWalker : public engine::Component {
public:
    engine::Vec3 target{};
    float maxSpeed = 1;
    float repathRate = 0.5f;
    float endReachedDistance = 0.05f;
    bool isStopped = false;
    float simulatedRotation = 0;
    std::function<void()> onPathEnd;

    /// Starts a new path search toward `target` now.
    void SearchPath();
    bool ReachedEndOfPath() const { return reachedEnd_; }

protected:
    void Update(float dt) override;

private:
    std::vector<engine::Vec3> path_;
    std::size_t next_ = 0;
    float sinceSearch_ = 0;
    bool searched_ = false;
    bool reachedEnd_ = false;

    void Face(float rotation);
};

}  // namespace Varnok
