#pragma once
// What the card cats and the ad-booster cat share: the skeleton, the bubble, walking and tapping.

#include <any>
#include <string>

#include "engine/core/Math.h"
#include "scene/EntityLogic.h"

namespace engine {
class Node;
class SkeletonRenderer;
class SortingGroup;
class SpriteRenderer;
class Tween;
}  // namespace engine

namespace Varnok {

/// A manager cat's body: its skeleton under "role", its bubble "qipao" with the icon, its tap and
/// its walk. Manager cats take taps in every tutorial step, and a moving camera does not cancel one.
class ManagerCatBase : public EntityLogicEx, public IPause {
public:
    static constexpr double kTapSeconds = 0.2;

    engine::SortingGroup* sortingGroup = nullptr;
    engine::Node* qipao = nullptr;                // the bubble node
    engine::SpriteRenderer* icon = nullptr;       // what the bubble holds
    engine::SpriteRenderer* cat_qipao = nullptr;  // the bubble itself
    bool isMouseDown = false;
    double mouseDownTime = 0;
    std::string skeletonWalkName, skeletonIdleName, skeletonActionName;
    bool isFlip = false;
    bool IsPause = false;

    void OnInit(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    /// Plays a clip on track 0 at once, without mixing.
    void ChangedSkeletonAnimationState(const std::string& name, bool loop);
    /// The collider's press and release.
    void OnPress();
    void OnRelease();

    void Pause() override;
    void Resume() override;
    void SpeedUp() override;

    engine::SkeletonRenderer* Skeleton() const { return skeleton_; }

protected:
    /// A tap that counted.
    virtual void OnTap() = 0;
    /// Whether a press may start a tap now.
    virtual bool TakesPress() const { return true; }
    /// Turns the cat towards `target`: facing right when both offsets have one sign.
    void FaceTowards(engine::Vec3 target);
    /// Moves the cat to `target` over `seconds`, killing any move before.
    engine::Tween* WalkTo(engine::Vec3 target, float seconds);
    void KillMoves();
    void ShowIcon(const char* atlas, const char* sprite);
    void SetBubble(bool shown, bool iconShown);
    float SpeedMultiplier() const;

private:
    engine::SkeletonRenderer* skeleton_ = nullptr;
    std::string iconName_;  // kept, so that showing the icon every frame allocates nothing
};

}  // namespace Varnok
