#pragma once
// What the restaurant's chefs and customers share: the skeleton, the drawing order, walking from
// point to point and the reaction to the level's pause and speed-up.

#include <any>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "scene/EntityLogic.h"

namespace engine {
class Node;
class SkeletonRenderer;
class SortingGroup;
}  // namespace engine

namespace Varnok {

class WorkshopOrder;

/// A restaurant cat: its skeleton at "role/role_skeleton" (track 0, every clip looping and
/// replacing the last at once), mirrored by the skeleton node's x scale. It walks at two world
/// units a second times the speed-up multiplier; its moves are not paused with the level.
class WorkshopCat : public EntityLogicEx, public IPause {
public:
    static constexpr float kWalkSpeed = 2;

    engine::SortingGroup* sortingGroup = nullptr;
    engine::Vec3 tarGetPos;  // where the current or last move goes
    bool IsPause = false;

    void OnInit(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    void Pause() override;
    void Resume() override;
    void SpeedUp() override;

    engine::SkeletonRenderer* Skeleton() const { return skeleton_; }
    /// The clip playing on track 0, or empty.
    std::string CurrentAnimation() const;
    /// The skeleton's mirroring: 1 as drawn, -1 mirrored.
    float FacingScale() const;
    void SetFacing(float scaleX);

protected:
    /// Plays a looping clip on track 0; a clip the skeleton lacks is logged and skipped.
    void Play(const std::string& name);
    void SetOrder(int order);
    /// Stops the move under way and walks to `target` with `walkClip`, facing its way; the
    /// arrival runs OnArrive. A move of no length arrives at the next update.
    void MoveTo(engine::Vec3 target, const std::string& walkClip);
    void StopMove();
    /// Places the cat at once.
    void PlaceAt(engine::Vec3 position);
    bool IsAt(engine::Vec3 point) const;
    engine::Vec3 Position() const;
    float SpeedMultiplier() const;
    /// The player's going workshop order, read as the rules read it (which may end its step).
    static WorkshopOrder* GoingOrder();
    /// Asks the level that showed this cat to hide it.
    void HideSelf(LevelControl* level);

    virtual void OnArrive() = 0;
    /// The per-frame hook of a cat that is staying.
    virtual void OnCatUpdate(float elapseSeconds, float realElapseSeconds) {
        (void)elapseSeconds;
        (void)realElapseSeconds;
    }
    void OnLevelUpdate(float elapseSeconds, float realElapseSeconds) final;

private:
    engine::Ref<LevelControl> pendingHide_;
    engine::SkeletonRenderer* skeleton_ = nullptr;
    engine::Node* skeletonNode_ = nullptr;
};

}  // namespace Varnok
