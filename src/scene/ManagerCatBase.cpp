/*
 * Drives the body that manager cats share. OnInit looks up the parts under the node and leaves a
 * null pointer for a missing one, which the other methods test before use, so a cat without a
 * bubble or skeleton still runs. A press and its release are timed on the scene pointer's clock
 * and end in the derived class's OnTap, while walking goes through tweens on the cat's node. Clip
 * speed follows the player's booster value.
 */
#include "scene/ManagerCatBase.h"

#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/Tween.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Node.h"
#include "engine/world/SortingGroup.h"
#include "engine/world/SpriteRenderer.h"
#include "player/DataPlayer.h"
#include "player/UserData.h"
#include "scene/LevelControl.h"
#include "scene/SceneTapTargets.h"

namespace Varnok {

void ManagerCatBase::OnInit(const std::any& userData) {
    EntityLogicEx::OnInit(userData);
    engine::Node& node = GetNode();
    sortingGroup = node.Get<engine::SortingGroup>();
    if (!sortingGroup) sortingGroup = &node.Add<engine::SortingGroup>();
    engine::Node* role = node.Find("role");
    skeleton_ = role ? role->Get<engine::SkeletonRenderer>() : nullptr;
    if (!skeleton_) engine::Log::Error("{}: a manager cat needs a skeleton under \"role\".", node.Path());
    qipao = node.Find("qipao");
    engine::Node* iconNode = qipao ? qipao->Find("icon") : nullptr;
    icon = iconNode ? iconNode->Get<engine::SpriteRenderer>() : nullptr;
    engine::Node* bubble = qipao ? qipao->Find("cat_qipao") : nullptr;
    cat_qipao = bubble ? bubble->Get<engine::SpriteRenderer>() : nullptr;
    if (auto* collider = node.Get<engine::BoxCollider>()) {
        collider->onPress = Guard([this] { OnPress(); });
        collider->onRelease = Guard([this] { OnRelease(); });
    }
}

void ManagerCatBase::OnHide(bool isShutdown, const std::any& userData) {
    KillMoves();
    // A clip that completes after this finds no listener, so it cannot call into a cat that is
    // already hidden.
    if (skeleton_) skeleton_->State().listeners.complete = nullptr;
    isMouseDown = false;
    EntityLogicEx::OnHide(isShutdown, userData);
}

void ManagerCatBase::ChangedSkeletonAnimationState(const std::string& name, bool loop) {
    if (!skeleton_) return;
    // The name is looked up first, so an unknown clip is logged and the one now playing goes on.
    if (!skeleton_->State().Data().FindAnimation(name)) {
        engine::Log::Error("The manager cat's skeleton has no clip {}.", name);
        return;
    }
    skeleton_->State().SetAnimation(0, name, loop, 0);
}

void ManagerCatBase::OnPress() {
    if (!TakesPress()) return;
    mouseDownTime = SceneTapTarget::Now();
    // A press that began over the interface is stored as no press, so its release does nothing.
    isMouseDown = !SceneTapTarget::PressOverUi();
}

void ManagerCatBase::OnRelease() {
    // Worked out before the flag is cleared. A release after 0.19 seconds is a tap, one after 0.2
    // is not.
    bool tap = isMouseDown && SceneTapTarget::Now() - mouseDownTime < kTapSeconds;
    isMouseDown = false;
    if (tap) OnTap();
}

float ManagerCatBase::SpeedMultiplier() const {
    DataPlayer* player = Player();
    return player ? float(player->userData().speedUpValueByAdBooster) : 1.0f;
}

void ManagerCatBase::Pause() {
    IsPause = true;
    if (skeleton_) skeleton_->State().SetTimeScale(0);
}

void ManagerCatBase::Resume() {
    IsPause = false;
    // The multiplier is read again instead of restoring the old scale, so a booster change made
    // during the pause takes effect here.
    if (skeleton_) skeleton_->State().SetTimeScale(SpeedMultiplier());
}

void ManagerCatBase::SpeedUp() {
    if (skeleton_) skeleton_->State().SetTimeScale(SpeedMultiplier());
}

void ManagerCatBase::FaceTowards(engine::Vec3 target) {
    engine::Vec3 at = GetNode().WorldPosition();
    float dx = target.x - at.x, dy = target.y - at.y;
    // Offsets of (3, 2) or (-3, -2) give a positive x scale, (3, -2) a mirrored one. Zero counts
    // with the negatives, so a target straight above mirrors the cat and one straight below does
    // not.
    bool same = (dx > 0 && dy > 0) || (dx <= 0 && dy <= 0);
    engine::Vec2 scale = GetNode().Scale();
    // Taking the absolute value first keeps the cat's size and makes the result independent of the
    // way it faced before.
    GetNode().SetScale(engine::Vec2{same ? std::abs(scale.x) : -std::abs(scale.x), scale.y});
}

engine::Tween* ManagerCatBase::WalkTo(engine::Vec3 target, float seconds) {
    engine::TweenManager* tweens = Tweens();
    // Callers must expect null, as nothing moves when there is no tween manager.
    if (!tweens) return nullptr;
    // The earlier move has to go first, or two tweens would pull the same node to different
    // places.
    KillMoves();
    return &tweens->Move(GetNode(), target, seconds);
}

void ManagerCatBase::KillMoves() {
    if (engine::TweenManager* tweens = Tweens()) tweens->Kill(GetNode());
}

void ManagerCatBase::ShowIcon(const char* atlas, const char* sprite) {
    if (!icon) return;
    icon->GetNode().SetActive(true);
    const auto& lookup = LevelControl::Services().sprite;
    if (!lookup) return;
    iconName_.assign(atlas).append("/").append(sprite);
    // A sprite that is not found leaves the former one in place, on an icon node that is already
    // active.
    if (const engine::Sprite* found = lookup(iconName_)) icon->sprite = *found;
}

void ManagerCatBase::SetBubble(bool shown, bool iconShown) {
    if (qipao) qipao->SetActive(shown);
    if (icon) icon->GetNode().SetActive(iconShown);
}

}  // namespace Varnok
